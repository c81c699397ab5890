/*
 * Decides how the caller is connected and opens that connection. ChooseVisitLine weighs the
 * switches and the drop file and returns a mere description; OpenVisitLine turns it into a line
 * object, wraps it for UTF-8 when asked, makes it the caller's line and registers its closing at
 * exit. A refused choice keeps the local kind and gives its reason in `problem`, so that field has
 * to be looked at before OpenVisitLine, which would take the refusal for a local visit.
 */
#include "terminal/visit_line.h"

#include <memory>

#include "config/resource.h"
#include "config/settings.h"
#include "config/text.h"
#include "platform/exit_hooks.h"
#include "platform/serial_port.h"
#include "platform/stream_line.h"
#include "platform/utf8_line.h"
#include "terminal/caller.h"
#include "terminal/user_stream.h"
#include "terminal/visit_log.h"

namespace qel {

namespace {

constexpr int kHighestPort = 9;

// The board that hands the caller over on standard I/O but writes a socket
// into the drop file is set up by one switch.
constexpr const char* kStdioHint = " (give -Stdio when the caller is on standard input and output)";

// The line objects outlive every static object: the exit handlers that
// close them run after static destruction has begun.
SerialPort& ThePort()
{
    static auto* port = new SerialPort;
    return *port;
}

CallerLine* Retained(std::unique_ptr<CallerLine> line)
{
    // The vector may move its pointers as it grows, but not the lines they own, so pointers handed
    // out earlier stay valid. A socket visit in UTF-8 keeps two lines here, the wrapper and the
    // one it wraps.
    static auto* lines = new std::vector<std::unique_ptr<CallerLine>>;
    lines->push_back(std::move(line));
    return lines->back().get();
}

VisitLine Refused(std::string problem)
{
    VisitLine line;
    line.problem = std::move(problem);
    return line;
}

VisitLine Streams(VisitLineKind kind, int in, int out)
{
    VisitLine line;
    line.kind = kind;
    line.in = in;
    line.out = out;
    return line;
}

// A socket, or the board's pseudo-terminal written down as one.
VisitLine SocketLine(int fd)
{
    switch (KindOfDescriptor(fd)) {
    case DescriptorKind::Socket: return Streams(VisitLineKind::Socket, fd, fd);
    case DescriptorKind::Terminal:
        // Standard input is paired with descriptor 1 for output; another terminal is read and
        // written through its single descriptor.
        return fd == 0 ? Streams(VisitLineKind::Stdio, 0, 1) : Streams(VisitLineKind::Stdio, fd, fd);
    case DescriptorKind::Other:
        return Refused("descriptor " + std::to_string(fd) + " is neither a socket nor a terminal" + kStdioHint);
    case DescriptorKind::Missing: break;
    }
    return Refused("descriptor " + std::to_string(fd) + " is not open");
}

bool SerialDeviceNamed() { return !Resource(Setting::SerialDevice).AsText().empty(); }

// "Line.SendTimeOut": seconds a write to the caller may take no byte before
// the line counts as dropped; a value below 1 keeps the default.
static_assert(Row(Setting::LineSendTimeOut).number * 1000 == kDefaultSendTimeOutMs);

std::int64_t SendTimeOutMs()
{
    std::int64_t seconds = Resource(Setting::LineSendTimeOut).AsInt();
    // More than a day (86,400 seconds) falls back to the default too. The corrected number is both
    // stored and returned: 30 is stored as 30 and returned as 30000 milliseconds.
    if (seconds < 1 || seconds > 86'400)
        seconds = kDefaultSendTimeOutMs / 1000;
    Terminal().sendTimeOutSeconds = static_cast<int>(seconds);
    return seconds * 1000;
}

} // namespace

bool SerialPortNumber(int port) { return port >= 1 && port <= kHighestPort; }

int SocketSwitch()
{
    for (const std::string& argument : CommandLine()) {
        if (argument.size() < 3 || (argument[0] != '-' && argument[0] != '/') || ToUpper(argument[1]) != 'H')
            continue;
        std::string_view digits(argument);
        digits.remove_prefix(2);
        // Nine digits at most keep std::stoi within an int. "-H12" gives 12, while an argument
        // such as "-Hello" is passed over and the search goes on.
        bool allDigits = digits.size() <= 9;
        for (char c : digits)
            allDigits = allDigits && IsDigit(static_cast<unsigned char>(c));
        if (allDigits)
            return std::stoi(std::string(digits));
    }
    return -1;
}

VisitLine ChooseVisitLine(const DoorInfo& info)
{
    // The order of these tests is the precedence: -Stdio, then Local, then -H<n>, and only then
    // what the drop file says.
    if (Resource(Setting::Stdio).AsBool())
        return Streams(VisitLineKind::Stdio, 0, 1);
    if (Resource(Setting::Local).AsBool())
        return VisitLine{};
    int socket = SocketSwitch();
    // The file's socket counts only without a switch: -H5 wins over a file that names socket 7.
    // Descriptor 0 is a valid choice, so "none" is a negative number.
    if (socket < 0 && info.line == DoorLine::Socket) {
        if (info.socket < 0)
            return Refused(std::string("line 2 names no socket") + kStdioHint);
        socket = info.socket;
    }
    if (socket >= 0)
        return SocketLine(socket);
    // A problem in the file's line entry matters only here, once no switch has settled the line.
    if (!info.lineProblem.empty())
        return Refused(info.lineProblem);
    if (info.line == DoorLine::Local)
        return VisitLine{};
    // The descriptors stay at -1, as a serial line takes its port from the drop file when it is
    // opened.
    VisitLine serial;
    serial.kind = VisitLineKind::Serial;
    return serial;
}

bool CallerOnStandardIo(const DoorInfo& info)
{
    VisitLine line = ChooseVisitLine(info);
    if (line.kind != VisitLineKind::Stdio)
        return false;
    // A descriptor other than 0 may still be the terminal on standard I/O.
    for (int own : {0, 1})
        if (line.in == own || line.out == own || SameFile(line.in, own))
            return true;
    return false;
}

std::string VisitLineName(VisitLineKind kind)
{
    switch (kind) {
    case VisitLineKind::Local: return "local";
    case VisitLineKind::Serial: return "serial line";
    case VisitLineKind::Socket: return Resource(Setting::Raw).AsBool() ? "raw socket" : "telnet";
    case VisitLineKind::Stdio: return "standard I/O";
    }
    return "local";
}

void OpenVisitLine(const VisitLine& line, DoorInfo& info)
{
    CallerLine* opened = nullptr;
    const std::int64_t sendTimeOutMs = SendTimeOutMs();
    // Done before the switch, so that a local visit, which returns from it at once, also ends up
    // with port 0.
    if (line.kind != VisitLineKind::Serial)
        info.port = 0;
    switch (line.kind) {
    case VisitLineKind::Local: return;
    case VisitLineKind::Serial: {
        // "Serial.Device" names the device whatever number the file gives.
        int port = info.port;
        // With a device named, a number outside 1 to 9 becomes 1; without one it goes to Open
        // unchanged.
        if (!SerialPortNumber(port) && SerialDeviceNamed())
            port = 1;
        SerialPort& serial = ThePort();
        serial.SetSendTimeOut(sendTimeOutMs);
        {
            // Opening may end the program, and this is the ending the log then gives. The inner
            // block ends the guard right after a successful open, so later endings are not blamed
            // on the port.
            const VisitEndWhile failing("refused: the serial port could not be set up");
            serial.Open(port, SerialDevicePath(port), info.baud);
        }
        info.port = port;
        Terminal().port = port;
        opened = &serial;
        break;
    }
    case VisitLineKind::Socket:
    case VisitLineKind::Stdio: {
        bool telnet = line.kind == VisitLineKind::Socket && !Resource(Setting::Raw).AsBool();
        opened = Retained(std::make_unique<StreamLine>(
            line.in, line.out, telnet ? StreamLine::Protocol::Telnet : StreamLine::Protocol::Plain, sendTimeOutMs));
        break;
    }
    }
    // `opened` is set here, because a local visit has already returned. From now on it points to
    // the wrapper, which is what the exit handler closes and the caller's line becomes.
    if (Resource(Setting::UTF8).AsBool())
        opened = Retained(std::make_unique<Utf8Line>(*opened));
    AddExitHandler([opened] {
        // Has to run before Close, since it sends what is still waiting through this line.
        BeforeLineCloses();
        opened->Close();
    });
    SetCallerLine(opened);
}

} // namespace qel
