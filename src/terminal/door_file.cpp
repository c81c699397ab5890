/*
 * Turns the drop file and the resources into the settings of one visit. ReadDoorFile fills the
 * shared DoorInfo and lays the resources over it; ApplyDoorFile then refuses an unusable file,
 * opens the line and publishes the result to the terminal state, so it has to run second. A path
 * set with SetDropFilePath counts only if it is stored before the reading. The lockout check
 * relies on the name read there, and every refusal notes its reason before the program ends with
 * code 1.
 */
#include "terminal/door_file.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "config/resource.h"
#include "config/settings.h"
#include "platform/exit_hooks.h"
#include "platform/files.h"
#include "platform/locale_info.h"
#include "platform/serial_port.h"
#include "terminal/system_log_line.h"
#include "terminal/visit_line.h"
#include "terminal/caller.h"
#include "terminal/drop_files.h"
#include "terminal/date_time.h"
#include "terminal/key_input.h"
#include "terminal/text_file.h"
#include "terminal/user_stream.h"
#include "terminal/visit_log.h"

namespace qel {

namespace {

constexpr std::size_t kNameLength = 31;

// Saturates: a number too large for an int must not wrap into a valid one
// (port 4294967297 is no port 1).
int ToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// A value out of range is replaced, not moved to the nearest bound: with high 65535 and
// replacement 38400, both 70000 and -1 give 38400.
int Clamped(long long value, long long high, long long replacement)
{
    return ToInt((value > high || value < 0) ? replacement : value);
}

constexpr int kHighestPort = 9;

// The line that starts at `at`, ended by LF, CR or CR LF; `at` moves past
// the line end. False when the text ends before a line end.
bool TakeLine(std::string_view text, std::size_t& at, std::string& line)
{
    // In "A\r\nB\n" the first call stops at index 1, skips the LF at 2 and leaves `at` on the B.
    // Without that skip, each CR LF would yield an extra empty line and shift the fields after it.
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos)
        return false;
    line = std::string(text.substr(at, end - at));
    at = end + 1;
    if (text[end] == '\r' && at < text.size() && text[at] == '\n')
        ++at;
    return true;
}

// The log outlives every static object: the exit handler that closes it
// runs after static destruction has begun.
std::unique_ptr<TextFileWriter>& LogFile()
{
    static auto* log = new std::unique_ptr<TextFileWriter>;
    return *log;
}

// 1 or 0 from a resource that may also say "as the file has it" (-1).
void Override(Setting setting, int& value)
{
    // The current value goes in as the fallback. An answer of -1 leaves it alone, so a colour
    // question left open by the file stays open; any other answer is reduced to 1 or 0.
    ResourceKey key = ResourceOr(setting, value);
    if (key.AsInt() != -1)
        value = key.AsBool() ? 1 : 0;
}

void LockBaudRate(DoorInfo& info)
{
    // Only `baud` is changed; `lineBaud` keeps the speed the file gave. Zero means no lock, 300
    // and 65535 are both accepted, and a rate outside them leaves the speed as it was.
    std::int64_t lock = Resource(Setting::LockBaudRate).AsInt();
    if (lock == 0)
        return;
    if (lock >= 300 && lock <= 65535) {
        info.baud = static_cast<int>(lock);
        Local() << "Locking baud rate at " << ColorPair(11) << lock << ColorPair(7) << " baud.\n";
        return;
    }
    Local() << ColorPair(14)
            << "Invalid resource 'LockBaudRate':  baud rate must be from 300 to 65535 baud.\n"
            << ColorPair(7);
}

// Raw keys until the caller answers; Enter means yes.
int AskAnsi()
{
    UserStream& out = Caller();
    RawMode raw(out);
    out << "Do you have ANSI color?  [Y/n] ";
    // Keys other than Y, N and Enter are not echoed here and just lead to the next read.
    for (;;) {
        int key = ToUpper(static_cast<char>(Keys().GetKey()));
        if (key == kEnterKey)
            key = 'Y';
        if (key == 'Y' || key == 'N') {
            out << static_cast<char>(key) << "\n";
            return key == 'Y' ? 1 : 0;
        }
    }
}

// "Output.Comma" read as false: one character written as a symbol or a
// string is the separator to use. A number or a yes/no value (a switch gives
// "0") only says "off", and so does any other text.
char SwitchedOffSeparator(ResourceKey& comma)
{
    // A list is judged by its first item, and an empty list counts as no value. The text "." gives
    // '.', while the number 0 gives '\0'.
    const ResourceItem* value = &comma.AsList();
    if (value->kind == ResourceItem::Kind::List)
        value = value->items.empty() ? nullptr : &value->items[0];
    if (!value || value->kind == ResourceItem::Kind::Number ||
        value->kind == ResourceItem::Kind::YesNo || value->text.size() != 1)
        return '\0';
    return value->text[0];
}

} // namespace

DoorInfo& TheDoorInfo()
{
    static auto* info = new DoorInfo;
    return *info;
}

DoorInfo ParseDoorFile(std::string_view text)
{
    DoorInfo info;
    std::string lines[7];
    std::size_t at = 0;
    // All seven lines are taken before a field is set, so a short file returns plain defaults with
    // `found` false, not a half-filled record. The seventh line needs its line end too.
    for (std::string& line : lines)
        if (!TakeLine(text, at, line))
            return info;
    info.callerName = NameCharacters(lines[0]);
    info.callerName.resize(std::min(info.callerName.size(), kNameLength));
    info.ansi = ToInt(DecimalValue(lines[1]));
    info.ibm = ToInt(DecimalValue(lines[2]));
    info.screenLines = ToInt(DecimalValue(lines[3]));
    // 115200 is above 65535 and so becomes 38400.
    info.baud = Clamped(DecimalValue(lines[4]), 65535, 38400);
    info.port = ToInt(DecimalValue(lines[5]));
    // A negative time becomes 32767 here, whereas the readers in drop_files.cpp turn it into 0.
    info.timeLimit = Clamped(DecimalValue(lines[6]), 32767, 32767);
    info.lineBaud = info.baud;
    // Any port but 0 counts as serial, even 12; the range is checked when SerialDevicePath looks
    // for a device.
    info.line = info.port != 0 ? DoorLine::Serial : DoorLine::Local;
    info.found = true;
    return info;
}

std::string& DropFilePathStore()
{
    // Never freed, so the path stays readable while static objects are being destroyed.
    static auto* path = new std::string;
    return *path;
}

void SetDropFilePath(std::string path) { DropFilePathStore() = std::move(path); }

const std::string& DropFilePath() { return DropFilePathStore(); }

std::string TakeDropFileArgument(std::vector<std::string>& arguments)
{
    for (auto it = arguments.begin(); it != arguments.end(); ++it) {
        if (DropFileKindOf(*it)) {
            // Copied before the erase, which destroys the string in the list. From "-Local",
            // "/bbs/door32.sys", "x" this returns the path and leaves "-Local" and "x"; a second
            // drop file would stay in the list.
            std::string path = *it;
            arguments.erase(it);
            return path;
        }
    }
    return "";
}

DoorInfo PeekDropFile(bool alias)
{
    const std::string& named = DropFilePath();
    std::string text;
    FileError error = ReadWholeFile(FindNoCase(named.empty() ? kDoorFile : named), text, kDropFileLimit);
    if (error != FileError::None) {
        DoorInfo missing;
        missing.refusal = ReadRefusal(error, kDropFileLimit);
        missing.problem = missing.refusal.empty() ? "it cannot be read" : "it " + missing.refusal;
        return missing;
    }
    if (named.empty())
        return ParseDoorFile(text);
    // The kind is dereferenced unchecked, so a stored path must be one that DropFileKindOf knows,
    // as those from TakeDropFileArgument are.
    return ParseDropFile(*DropFileKindOf(named), text, alias);
}

std::string DropFileProblem() { return DropFileProblemOf(TheDoorInfo()); }

std::string DropFileProblemOf(const DoorInfo& info)
{
    const std::string& named = DropFilePath();
    // DOORFILE.VX keeps its own message when the visit applies it.
    if (named.empty() || DropFileKindOf(named) == DropFileKind::DoorFileVx)
        return "";
    if (!info.problem.empty())
        return info.problem;
    VisitLine line = ChooseVisitLine(info);
    // A set Serial.Device makes the port number irrelevant, so port 12 is a problem only without
    // it.
    if (line.kind == VisitLineKind::Serial && !SerialPortNumber(info.port) &&
        Resource(Setting::SerialDevice).AsText().empty())
        return "port " + std::to_string(info.port) + " is no serial port (1 to 9, or set Serial.Device)";
    return line.problem;
}

void RefuseDropFile(const std::string& problem)
{
    std::string message = "The drop file " + DropFilePath() + " cannot start a visit: " + problem + ".";
    Local() << ColorPair(14) << message << ColorPair(7) << "\n";
    AppendSystemLogLine(message);
    NoteVisitEnd("refused: unusable drop file, " + problem);
    EndProgram(1);
}

void ReadDoorFile()
{
    DoorInfo& info = TheDoorInfo();
    // Replaces the whole shared record, so nothing from an earlier read survives.
    info = PeekDropFile(Resource(Setting::DoorAlias).AsBool());
    // A named drop file is refused with its reason; DOORFILE.VX is told
    // about here and then counts as not found.
    if (!info.refusal.empty() && DropFilePath().empty()) {
        std::string message = std::string(kDoorFile) + " " + info.refusal + ".";
        Local() << ColorPair(14) << message << ColorPair(7) << "\n";
        AppendSystemLogLine(message);
    }
    // Only DOORFILE.VX falls back to defaults; a named file keeps its `problem` for ApplyDoorFile
    // to report.
    if (!info.found && DropFilePath().empty())
        info = DoorInfo{};
    Override(Setting::Ansi, info.ansi);
    Override(Setting::IBMCharacters, info.ibm);
    if (!Resource(Setting::CheckTimeLimit).AsBool())
        info.timeLimit = -1;
    if (Resource(Setting::Local).AsBool()) {
        info.port = 0;
        info.line = DoorLine::Local;
    }
    LockBaudRate(info);
    TerminalState& state = Terminal();
    state.inactivitySeconds = static_cast<int>(Resource(Setting::TimeOut).AsInt());
    state.userBreak = Resource(Setting::UserBreak).AsBool();
    // This is a copy, so it has to follow the CheckTimeLimit override above.
    state.timeLimitMinutes = info.timeLimit;
}

std::string SerialDevicePath(int port)
{
    String device = Resource(Setting::SerialDevice).AsText();
    if (!device.empty())
        return device;
    // Other numbers name no device: opening "" fails, and the visit ends
    // as for any port that cannot be opened, rather than reaching a device
    // the BBS never meant.
    if (port < 1 || port > kHighestPort)
        return "";
    return SerialPort::DefaultDevice(port);
}

void ApplyDoorFile()
{
    DoorInfo& info = TheDoorInfo();
    // Asked before `found` is looked at: a named file that failed has `found` false as well and
    // would otherwise be reported as a missing DOORFILE.VX.
    std::string problem = DropFileProblem();
    if (!problem.empty())
        RefuseDropFile(problem);
    if (!info.found) {
        Caller() << kDoorFile << " not found.  Please run the install program!\n";
        AppendSystemLogLine(std::string(kDoorFile) + " not found.");
        NoteVisitEnd("refused: no drop file");
        EndProgram(1);
    }
    // 9 rows become 23, while 10 are kept.
    if (info.screenLines < 10)
        info.screenLines = 23;
    VisitLine line = ChooseVisitLine(info);
    // DropFileProblem passes over DOORFILE.VX, so a line problem of that file is caught only here.
    if (!line.problem.empty())
        RefuseDropFile(line.problem);
    OpenVisitLine(line, info);
    // The question needs an open line. Without one, an undecided value becomes 1 below.
    if (CallerLineOpen() && info.ansi == -1)
        info.ansi = AskAnsi();
    if (info.ansi == -1)
        info.ansi = 1;
    // Has to follow the colour decision, because -1 copies its result. Otherwise only the lowest
    // bit counts: 2 gives 0 and 3 gives 1.
    info.ibm = info.ibm == -1 ? info.ansi : (info.ibm & 1);
    Terminal().port = info.port;
    Terminal().ibm = info.ibm != 0;
    SetCallerAnsi(info.ansi != 0);
}

void CheckLocalConsole()
{
    if (CallerIsRemote() || Console().HasKeyboard())
        return;
    Local() << "This is a local visit, but there is no local console to play it on.\n";
    AppendSystemLogLine("A local visit was started without a local console.");
    NoteVisitEnd("refused: a local visit without a console");
    EndProgram(1);
}

void CheckLockout()
{
    TextFileReader list;
    // Without a list that opens, nobody is locked out.
    if (!list.Open(kLockoutList))
        return;
    const std::string& name = TheDoorInfo().callerName;
    while (list.Good()) {
        String line = list.ReadLine();
        // An empty read at the end of the list is no entry, so it cannot match an empty caller's
        // name. A last name without a line end still counts.
        if (EqualsIgnoreCase(line, name) && (list.Good() || !line.empty())) {
            if (!ShowScreen("Lockout"))
                Caller() << "You are not to play this game.\n";
            NoteVisitEnd("refused: locked out");
            EndProgram(1);
        }
    }
}

void ReadDisplaySettings()
{
    TerminalState& state = Terminal();
    state.specialEffects = Resource(Setting::SpecialEffects).AsBool();
    ResourceKey comma = Resource(Setting::OutputComma);
    SetThousandsSeparator(comma.AsBool() ? HostThousandsSeparator() : SwitchedOffSeparator(comma));
    TimeDisplay display;
    display.separator = HostTimeSeparator();
    String timeSeparator = Resource(Setting::OutputTimeSeparator).AsText();
    // Only a single character replaces the host's separator; empty or longer text leaves it in
    // place.
    if (timeSeparator.size() == 1)
        display.separator = timeSeparator[0];
    display.hour24 = Resource(Setting::OutputTime24Hour).AsBool();
    SetTimeDisplay(display);
    if (Resource(Setting::SystemMultitasker).AsBool())
        Local() << "Experimental multitasking system time-slicer-giver-upper enabled.\n"
                << "DESQview = " << 0 << "\nMS-Windows = " << 0 << "\n";
}

bool OpenGameLog()
{
    String path = Resource(Setting::GameLog).AsText();
    if (path.empty())
        return false;
    auto log = std::make_unique<TextFileWriter>();
    // The writer reaches LogFile only once it is open, so after a failure here GameLog does not
    // return an unusable one.
    if (!log->Open(NormalizePath(path), false))
        return false;
    log->SetNoColor(true);
    LogFile() = std::move(log);
    // The stream gets a bare pointer while LogFile keeps ownership, so the writer must stay there
    // as long as the capture is set.
    Caller().SetCapture(LogFile().get());
    AddExitHandler([] {
        // The capture is taken off before the file is closed, so that later output to the caller
        // is not sent to a closed log.
        Caller().SetCapture(nullptr);
        if (LogFile())
            LogFile()->Close();
    });
    return true;
}

// Null until OpenGameLog has succeeded, so users have to check it.
OutputStream* GameLog() { return LogFile().get(); }

} // namespace qel
