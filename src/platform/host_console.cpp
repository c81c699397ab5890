/*
 * Shows the local screen and reads local keys, picking the console by whether standard output is a
 * terminal. On a terminal, bytes update the screen model first and the painter then draws from it,
 * while typed bytes pass through the key decoder. Otherwise only messages are shown, as filtered
 * text on standard error. Exit handlers put the terminal back when the program ends.
 */
#include "platform/host_console.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/descriptor_io.h"
#include "platform/exit_hooks.h"

namespace qel {

namespace {

// Nowhere to tell about a console that cannot be written.
void WriteAll(int fd, std::string_view bytes) { (void)WriteAllBytes(fd, bytes); }

constexpr int kBellMs = 75;

// The answer follows the locale the process has set, so setlocale must have run before this is
// asked.
bool LocaleIsUtf8()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

} // namespace

RawTerminal::RawTerminal(int fd, Output output) : fd_(fd)
{
    // A descriptor that is no terminal leaves both flags false, which turns Restore and Reenter
    // into no-ops.
    if (fd < 0 || !isatty(fd) || tcgetattr(fd, &saved_) != 0)
        return;
    raw_ = saved_;
    cfmakeraw(&raw_);
    // Output processing stays: the program sends its own CR LF, and keeping
    // OPOST changes nothing for it.
    if (output == Output::Keep)
        raw_.c_oflag = saved_.c_oflag;
    // With both at zero, a read returns at once even when no byte is waiting.
    raw_.c_cc[VMIN] = 0;
    raw_.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &raw_) == 0) {
        active_ = true;
        usable_ = true;
        // Whatever ends the program, the sysop's terminal gets its modes back.
        termios saved = saved_;
        // Captures copies rather than `this`, because the object may be gone when the handler
        // runs.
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

// raw_ is built from the filtered keys_, not the argument, which works because keys_ is declared
// before it.
TerminalConsole::TerminalConsole(int out, int keys, bool utf8, int rows)
    : ScreenConsole(rows), out_(out), keys_(keys >= 0 && isatty(keys) ? keys : -1), raw_(keys_), painter_(utf8)
{
    Screen()->SetBell([] { GetClock().SleepMs(kBellMs); });
    // The program's end leaves the sysop a clean bottom row in the normal
    // colour and a visible cursor.
    int fd = out_;
    int last = Screen()->Rows();
    // Handlers run last added first, so this cleanup is written before the one raw_ registered
    // restores the modes.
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
    // While held, the model keeps its changed mark, so everything written meanwhile is drawn in
    // one go on release.
    if (held_ || !Screen()->Changed())
        return;
    WriteAll(out_, painter_.Paint(*Screen()));
    Screen()->ClearChanged();
}

void TerminalConsole::HoldDrawing(bool held)
{
    held_ = held;
    Refresh();
}

void TerminalConsole::Suspend()
{
    WriteAll(out_, "\x1b[0m\x1b[2J\x1b[H\x1b[?25h");
    raw_.Restore();
}

void TerminalConsole::Resume()
{
    raw_.Reenter();
    // Suspend cleared the terminal, so the painter must forget what it drew before; the paint is
    // then done even if the model has not changed.
    painter_.Invalidate();
    WriteAll(out_, painter_.Paint(*Screen()));
    Screen()->ClearChanged();
}

void TerminalConsole::Poll()
{
    std::int64_t now = GetClock().MonotonicMs();
    if (keys_ >= 0) {
        pollfd p{keys_, POLLIN, 0};
        // The zero timeout keeps this from ever waiting. The loop drains all pending input, and a
        // read of 0 or less leaves it so that a closed terminal cannot spin.
        while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
            unsigned char buffer[64];
            ssize_t n = ::read(keys_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t i = 0; i < n; ++i)
                decoder_.Feed(buffer[i], now);
        }
    }
    // Runs even when no byte came, so that the decoder also learns of time passing.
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

std::string PlainConsole::Text(std::string_view bytes)
{
    std::string text;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (escape_ == Escape::Started) {
            // '[' lies within the range that ends a sequence, so it needs this state of its own.
            // "\x1b[31mHi\r\n" thus gives "Hi\n": 'm' ends the sequence and the carriage return is
            // dropped. After an escape, any other byte is swallowed alone.
            escape_ = c == '[' ? Escape::Sequence : Escape::None;
        } else if (escape_ == Escape::Sequence) {
            // A sequence ends at its command letter.
            if (byte >= 0x40 && byte <= 0x7e)
                escape_ = Escape::None;
        } else if (byte == 27) {
            escape_ = Escape::Started;
        } else if (byte >= 128) {
            text += Cp437ToUtf8(std::string_view(&c, 1));
        } else if (byte >= 32 ? byte != 127 : (c == '\n' || c == '\t')) {
            text += c;
        }
    }
    return text;
}

void PlainConsole::Write(std::string_view bytes, bool)
{
    // Filtered even while held, so that escape_ follows the bytes in order.
    const std::string text = Text(bytes);
    if (held_)
        kept_ += text;
    else if (!text.empty())
        WriteAll(out_, text);
}

void PlainConsole::HoldDrawing(bool held)
{
    held_ = held;
    if (held_ || kept_.empty())
        return;
    WriteAll(out_, kept_);
    kept_.clear();
}

std::unique_ptr<ConsoleDevice> MakeHostConsole()
{
    if (isatty(STDOUT_FILENO)) {
        winsize size{};
        // A failed size query passes 0 rows and leaves the choice to ModelRows.
        int rows = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_row : 0;
        return std::make_unique<TerminalConsole>(STDOUT_FILENO, STDIN_FILENO, LocaleIsUtf8(), ModelRows(rows));
    }
    // Standard output that is no terminal may be a board's log or a file
    // of the sysop's: nothing goes there.
    return MakeMessageConsole();
}

std::unique_ptr<ConsoleDevice> MakeMessageConsole() { return std::make_unique<PlainConsole>(STDERR_FILENO); }

} // namespace qel
