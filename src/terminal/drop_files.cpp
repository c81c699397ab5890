#include "terminal/drop_files.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "config/text.h"

namespace qel {

namespace {

constexpr std::size_t kNameLength = 31;
// No drop file needs more; the rest of a huge file is never looked at.
constexpr std::size_t kMostLines = 64;
constexpr int kHighestPort = 9;
constexpr int kHighestNode = 999;
constexpr long long kNoLimitMinutes = 32767;

// The file's lines with their trailing blanks taken off; a last line
// without a line end counts too.
class DropLines {
public:
    explicit DropLines(std::string_view text)
    {
        std::size_t at = 0;
        while (at < text.size() && lines_.size() < kMostLines) {
            std::size_t end = text.find_first_of("\r\n", at);
            std::string_view line = text.substr(at, end == std::string_view::npos ? text.size() - at : end - at);
            while (!line.empty() && IsSpace(static_cast<unsigned char>(line.back())))
                line.remove_suffix(1);
            lines_.emplace_back(line);
            if (end == std::string_view::npos)
                break;
            at = end + 1;
            if (text[end] == '\r' && at < text.size() && text[at] == '\n')
                ++at;
        }
    }

    // Line n, counted from 1; empty when the file has fewer.
    std::string_view Line(std::size_t n) const
    {
        if (n < 1 || n > lines_.size())
            return {};
        return lines_[n - 1];
    }
    bool Has(std::size_t n) const { return n >= 1 && n <= lines_.size(); }
    // A line that starts (after blanks) with a digit or a sign and digit.
    bool Numeric(std::size_t n) const
    {
        std::string_view line = Line(n);
        std::size_t i = 0;
        while (i < line.size() && IsSpace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i < line.size() && (line[i] == '-' || line[i] == '+'))
            ++i;
        return i < line.size() && IsDigit(static_cast<unsigned char>(line[i]));
    }
    long long Number(std::size_t n) const { return DecimalValue(Line(n)); }

private:
    std::vector<std::string> lines_;
};

int ToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// The time left as a limit: nothing negative (no time is left), and a
// value past what a limit can hold means none.
int MinutesLimit(long long minutes) { return ToInt(std::clamp(minutes, 0LL, kNoLimitMinutes)); }

int Baud(long long value) { return ToInt(value > 65535 || value < 0 ? 38400 : value); }

int Node(long long value) { return value >= 1 && value <= kHighestNode ? ToInt(value) : 0; }

// Line 9 holds minutes, but the board whose name line 4 gives as WWIV
// writes seconds there: taken as they stand, its callers would play without
// the board's time limit.
long long Door32MinutesLeft(const DropLines& lines)
{
    std::string_view board = lines.Line(4);
    while (!board.empty() && board.front() == ' ')
        board.remove_prefix(1);
    const bool seconds = board.size() >= 4 && EqualsIgnoreCase(board.substr(0, 4), "WWIV");
    return seconds ? lines.Number(9) / 60 : lines.Number(9);
}

// The name, or the alias when asked for and given.
std::string NameOf(const DropLines& lines, std::size_t nameLine, std::size_t aliasLine, bool alias)
{
    if (alias) {
        std::string name = CallerNameFrom(lines.Line(aliasLine));
        if (!name.empty())
            return name;
    }
    return CallerNameFrom(lines.Line(nameLine));
}

// "COM1:", "COM0" or "com2" as the port number; -1 when the text is none.
int ComPort(std::string_view text)
{
    if (text.size() < 4 || !EqualsIgnoreCase(text.substr(0, 3), "COM"))
        return -1;
    std::string_view rest = text.substr(3);
    if (!rest.empty() && rest.back() == ':')
        rest.remove_suffix(1);
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), [](char c) { return IsDigit(static_cast<unsigned char>(c)); }))
        return -1;
    return ToInt(DecimalValue(rest));
}

// A serial port is 1 to 9; 0 is a local visit.
bool SetComLine(DoorInfo& info, int port)
{
    if (port < 0 || port > kHighestPort)
        return false;
    info.port = port;
    info.line = port == 0 ? DoorLine::Local : DoorLine::Serial;
    return true;
}

// The common end of every reader: the IBM set goes with ANSI, and the
// file serves a visit only with a caller's name. A line it cannot name
// matters only when no switch names the line instead.
DoorInfo Finish(DoorInfo info, bool lineKnown, const char* lineProblem)
{
    info.ibm = info.ansi;
    info.lineBaud = info.baud;
    if (info.callerName.empty())
        info.problem = "it names no caller";
    if (!lineKnown)
        info.lineProblem = lineProblem;
    info.found = info.problem.empty();
    return info;
}

} // namespace

long long DecimalValue(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && IsDigit(static_cast<unsigned char>(text[i])); ++i)
        if (value < 1'000'000'000'000LL)
            value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

std::string NameCharacters(std::string_view line)
{
    std::string name;
    for (char c : line) {
        auto u = static_cast<unsigned char>(c);
        if (c == '\t')
            name += ' ';
        else if (u >= 32 && u <= 254 && u != 127)
            name += c;
    }
    return name;
}

std::string CallerNameFrom(std::string_view line)
{
    std::string name = NameCharacters(line);
    std::size_t first = name.find_first_not_of(' ');
    name.erase(0, first == std::string::npos ? name.size() : first);
    name.resize(std::min(name.size(), kNameLength));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

std::optional<DropFileKind> DropFileKindOf(std::string_view path)
{
    std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    struct Named {
        const char* name;
        DropFileKind kind;
    };
    static constexpr Named kNames[] = {
        {"DOOR32.SYS", DropFileKind::Door32Sys},
        {"DOOR.SYS", DropFileKind::DoorSys},
        {"CHAIN.TXT", DropFileKind::ChainTxt},
        {"DOORFILE.VX", DropFileKind::DoorFileVx},
    };
    for (const Named& n : kNames)
        if (EqualsIgnoreCase(name, n.name))
            return n.kind;
    // DORINFO<n>.DEF, the node's digits (one or more) in between.
    if (name.size() > 11 && EqualsIgnoreCase(name.substr(0, 7), "DORINFO") &&
        EqualsIgnoreCase(name.substr(name.size() - 4), ".DEF")) {
        std::string_view digits = name.substr(7, name.size() - 11);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return IsDigit(static_cast<unsigned char>(c)); }))
            return DropFileKind::DorInfo;
    }
    return std::nullopt;
}

DoorInfo ParseDoor32Sys(std::string_view text, bool alias)
{
    DropLines lines(text);
    DoorInfo info;
    long long commType = lines.Number(1);
    bool lineKnown = lines.Numeric(1) && commType >= 0 && commType <= 2;
    if (lineKnown) {
        info.line = commType == 0 ? DoorLine::Local : commType == 1 ? DoorLine::Serial : DoorLine::Socket;
        int handle = lines.Has(2) ? ToInt(lines.Number(2)) : -1;
        if (info.line == DoorLine::Socket)
            info.socket = handle;
        else if (info.line == DoorLine::Serial)
            info.port = handle;
    }
    if (lines.Has(3))
        info.baud = Baud(lines.Number(3));
    info.callerName = NameOf(lines, 6, 7, alias);
    if (lines.Has(9))
        info.timeLimit = MinutesLimit(Door32MinutesLeft(lines));
    if (lines.Has(10))
        info.ansi = lines.Number(10) >= 1 ? 1 : 0;
    info.node = Node(lines.Number(11));
    return Finish(info, lineKnown, "line 1 is no comm type (0, 1 or 2)");
}

DoorInfo ParseDoorSys(std::string_view text, bool alias)
{
    DropLines lines(text);
    DoorInfo info;
    bool lineKnown = SetComLine(info, ComPort(lines.Line(1)));
    if (lines.Has(2))
        info.baud = Baud(lines.Number(2));
    info.node = Node(lines.Number(4));
    info.callerName = NameOf(lines, 10, 36, alias);
    if (lines.Has(19))
        info.timeLimit = MinutesLimit(lines.Number(19));
    if (lines.Has(20))
        info.ansi = EqualsIgnoreCase(lines.Line(20), "GR") ? 1 : 0;
    if (lines.Numeric(21))
        info.screenLines = ToInt(lines.Number(21));
    return Finish(info, lineKnown, "line 1 is no port (COM0: to COM9:)");
}

DoorInfo ParseDorInfo(std::string_view text)
{
    DropLines lines(text);
    DoorInfo info;
    bool lineKnown = SetComLine(info, ComPort(lines.Line(4)));
    if (lines.Has(5))
        info.baud = Baud(lines.Number(5));
    std::string first = CallerNameFrom(lines.Line(7));
    std::string last = CallerNameFrom(lines.Line(8));
    info.callerName = CallerNameFrom(last.empty() ? first : first + " " + last);
    if (lines.Has(10))
        info.ansi = lines.Number(10) != 0 ? 1 : 0;
    if (lines.Has(12))
        info.timeLimit = MinutesLimit(lines.Number(12));
    return Finish(info, lineKnown, "line 4 is no port (COM0 to COM9)");
}

DoorInfo ParseChainTxt(std::string_view text, bool alias)
{
    DropLines lines(text);
    DoorInfo info;
    info.callerName = NameOf(lines, 3, 2, alias);
    if (lines.Has(14))
        info.ansi = lines.Number(14) != 0 ? 1 : 0;
    if (lines.Has(16))
        info.timeLimit = MinutesLimit(lines.Number(16) / 60);
    if (lines.Has(20))
        info.baud = Baud(lines.Number(20));
    // Remote (line 15) is the serial port of line 21; a board that gives
    // the caller on standard I/O or a socket says so with -Stdio or -H.
    bool lineKnown = true;
    if (lines.Number(15) != 0)
        lineKnown = lines.Number(21) >= 1 && SetComLine(info, ToInt(lines.Number(21)));
    return Finish(info, lineKnown, "line 15 says remote, but line 21 is no port (1 to 9)");
}

DoorInfo ParseDropFile(DropFileKind kind, std::string_view text, bool alias)
{
    switch (kind) {
    case DropFileKind::Door32Sys: return ParseDoor32Sys(text, alias);
    case DropFileKind::DoorSys: return ParseDoorSys(text, alias);
    case DropFileKind::DorInfo: return ParseDorInfo(text);
    case DropFileKind::ChainTxt: return ParseChainTxt(text, alias);
    case DropFileKind::DoorFileVx: break;
    }
    return ParseDoorFile(text);
}

} // namespace qel
