#include "platform/host_console.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/exit_hooks.h"

namespace qel {

namespace {

// The Unicode code points of code page 437, bytes 128-255.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

void AppendUtf8(std::string& out, char16_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

constexpr int kBellMs = 75;

bool LocaleIsUtf8()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

} // namespace

std::string Cp437ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 128)
            out += c;
        else
            AppendUtf8(out, kCp437High[u - 128]);
    }
    return out;
}

RawTerminal::RawTerminal(int fd) : fd_(fd)
{
    if (fd < 0 || !isatty(fd) || tcgetattr(fd, &saved_) != 0)
        return;
    raw_ = saved_;
    cfmakeraw(&raw_);
    // Output processing stays: the program sends its own CR LF, and keeping
    // OPOST changes nothing for it.
    raw_.c_oflag = saved_.c_oflag;
    raw_.c_cc[VMIN] = 0;
    raw_.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &raw_) == 0) {
        active_ = true;
        usable_ = true;
        // Whatever ends the program, the sysop's terminal gets its modes back.
        termios saved = saved_;
        AddExitHandler([fd, saved] { tcsetattr(fd, TCSANOW, &saved); });
    }
}

void RawTerminal::Restore()
{
    if (active_)
        tcsetattr(fd_, TCSANOW, &saved_);
    active_ = false;
}

void RawTerminal::Reenter()
{
    if (usable_ && !active_ && tcsetattr(fd_, TCSANOW, &raw_) == 0)
        active_ = true;
}

void ScreenConsole::Write(std::string_view bytes, bool interpretAnsi)
{
    WriteToScreen(screen_, interpreter_, bytes, interpretAnsi);
}

TerminalConsole::TerminalConsole(int out, int keys, bool utf8, int rows)
    : ScreenConsole(rows), out_(out), keys_(keys >= 0 && isatty(keys) ? keys : -1), raw_(keys_), painter_(utf8)
{
    Screen()->SetBell([] { GetClock().SleepMs(kBellMs); });
    // The program's end leaves the sysop a clean bottom row in the normal
    // colour and a visible cursor.
    int fd = out_;
    int last = Screen()->Rows();
    AddExitHandler([fd, last] {
        WriteAll(fd, "\x1b[" + std::to_string(last) + ";1H\x1b[0m\x1b[2K\x1b[?25h");
    });
}

void TerminalConsole::Write(std::string_view bytes, bool interpretAnsi)
{
    ScreenConsole::Write(bytes, interpretAnsi);
    Refresh();
}

void TerminalConsole::Refresh()
{
    if (!Screen()->Changed())
        return;
    WriteAll(out_, painter_.Paint(*Screen()));
    Screen()->ClearChanged();
}

void TerminalConsole::Suspend()
{
    WriteAll(out_, "\x1b[0m\x1b[2J\x1b[H\x1b[?25h");
    raw_.Restore();
}

void TerminalConsole::Resume()
{
    raw_.Reenter();
    painter_.Invalidate();
    WriteAll(out_, painter_.Paint(*Screen()));
    Screen()->ClearChanged();
}

void TerminalConsole::Poll()
{
    std::int64_t now = GetClock().MonotonicMs();
    if (keys_ >= 0) {
        pollfd p{keys_, POLLIN, 0};
        while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
            unsigned char buffer[64];
            ssize_t n = ::read(keys_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t i = 0; i < n; ++i)
                decoder_.Feed(buffer[i], now);
        }
    }
    decoder_.Tick(now);
}

bool TerminalConsole::KeyWaiting()
{
    Poll();
    return decoder_.HasKey();
}

int TerminalConsole::ReadKey()
{
    Poll();
    return decoder_.TakeKey();
}

void PlainConsole::Write(std::string_view bytes, bool) { WriteAll(out_, bytes); }

std::unique_ptr<ConsoleDevice> MakeHostConsole()
{
    if (isatty(STDOUT_FILENO)) {
        winsize size{};
        int rows = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_row : 0;
        return std::make_unique<TerminalConsole>(STDOUT_FILENO, STDIN_FILENO, LocaleIsUtf8(), ModelRows(rows));
    }
    return std::make_unique<PlainConsole>(STDOUT_FILENO);
}

} // namespace qel
