#pragma once
// The caller stream and the two device streams it fans out to.
//
// Everything the game says goes to the UserStream. It wraps at 79 columns,
// counts lines for the pager and hands each converted piece to the local
// console (LocalStream), the caller's line (ModemStream) and, while
// capturing, the game log.
#include <cstddef>
#include <functional>
#include <string_view>

#include "terminal/output_stream.h"

namespace qel {

// The sysop's console. Colours go to the console's own colour setting; the
// bytes are shown as they are.
class LocalStream final : public OutputStream {
public:
    LocalStream() : OutputStream(0) {}
    void EmitColor() override;
    void WriteDevice(std::string_view bytes) override;
    // Set while the text carries escape sequences of its own.
    void SetInterpretAnsi(bool on) { interpretAnsi_ = on; }
    bool InterpretAnsi() const { return interpretAnsi_; }

private:
    bool interpretAnsi_ = false;
};

// The caller's line. Without the IBM character set the box characters and
// every other byte above 127 are replaced by plain ones. A line that cannot
// take the bytes has dropped: the program ends with code 2.
class ModemStream final : public OutputStream {
public:
    ModemStream() : OutputStream(0) {}
    void WriteDevice(std::string_view bytes) override;
};

// While gathered, what goes to the caller's line is kept in memory and the
// console is held, and SendCallerOutput sends it all at once: the key reader
// does before it waits, an animation before it sleeps for a frame, the
// program at its end, and the output itself once kGatheredBytes are waiting
// for the line or the console. Not gathered (the start state), every piece
// goes out as it is written. Turning it on holds the console installed now
// when it draws a screen (a message console writes at once).
inline constexpr std::size_t kGatheredBytes = 4096;
void SetCallerOutputGathered(bool gathered);
// Sends what the line has waiting in one write and draws the console once;
// nothing while deferred.
void SendCallerOutput();
// Sends, then sleeps for an animation's frame.
void SendAndSleep(int milliseconds);
// Sends whatever is waiting, deferred or not, and sends every piece at once
// from now on: the program ends.
void FinishCallerOutput();

// While deferred, what would go to the caller's line is kept in memory
// however much there is, and SendDeferredOutput sends it: a program that
// holds a lock other processes wait for never sends while it holds it, so a
// caller who stopped reading delays nobody else.
void SetCallerOutputDeferred(bool deferred);
void SendDeferredOutput();
// Runs once when the program ends, before the caller's line closes, so
// that what is still deferred can be sent: the hook ends the step that
// deferred it. Without one, the output is sent as it stands.
void SetLineClosingHook(std::function<void()> hook);
void BeforeLineCloses();

// The plain-ASCII stand-in of a byte for a caller without the IBM set.
char PlainCharacter(char c);

class UserStream final : public OutputStream {
public:
    static constexpr int kWrapWidth = 79;

    UserStream(LocalStream& local, ModemStream& modem)
        : OutputStream(kWrapWidth), local_(local), modem_(modem) {}

    void EmitColor() override;
    void WriteDevice(std::string_view bytes) override;

    // The capture file (the game log, an instruction file): each piece goes
    // to it unchanged; colour changes reach it too, and its own no-colour
    // flag decides whether they are written.
    void SetCapture(OutputStream* log) { capture_ = log; }
    OutputStream* Capture() const { return capture_; }
    bool Capturing() const { return capture_ != nullptr && !capturePaused_; }
    void SetCapturePaused(bool paused) { capturePaused_ = paused; }
    bool CapturePaused() const { return capturePaused_; }

    bool LocalMirror() const { return localMirror_; }
    void SetLocalMirror(bool on) { localMirror_ = on; }
    bool ModemMirror() const { return modemMirror_; }
    void SetModemMirror(bool on) { modemMirror_ = on; }

    // The text carries ANSI sequences of its own, which the local screen
    // must act on rather than print.
    bool AnsiPassthrough() const { return passthrough_; }
    void SetAnsiPassthrough(bool on);

    // Clears the caller's screen: an ANSI reset and clear for a caller with
    // colour, a form feed otherwise.
    UserStream& ClearScreen();

    // Back to the state at program start (colours, line, switches; nothing
    // gathered or deferred, every piece sent at once).
    void Reset();

private:
    LocalStream& local_;
    ModemStream& modem_;
    OutputStream* capture_ = nullptr;
    bool capturePaused_ = false;
    bool localMirror_ = true;
    bool modemMirror_ = true;
    bool passthrough_ = false;
};

// Scoped switches of the caller stream, restored on leaving the scope.
class RawMode {
public:
    explicit RawMode(OutputStream& out, bool on = true) : out_(out), was_(out.Raw()) { out.SetRaw(on); }
    ~RawMode() { out_.SetRaw(was_); }
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

private:
    OutputStream& out_;
    bool was_;
};

class PassthroughMode {
public:
    explicit PassthroughMode(UserStream& out, bool on = true) : out_(out), was_(out.AnsiPassthrough())
    {
        out.SetAnsiPassthrough(on);
    }
    ~PassthroughMode() { out_.SetAnsiPassthrough(was_); }
    PassthroughMode(const PassthroughMode&) = delete;
    PassthroughMode& operator=(const PassthroughMode&) = delete;

private:
    UserStream& out_;
    bool was_;
};

class CapturePause {
public:
    explicit CapturePause(UserStream& out) : out_(out), was_(out.CapturePaused()) { out.SetCapturePaused(true); }
    ~CapturePause() { out_.SetCapturePaused(was_); }
    CapturePause(const CapturePause&) = delete;
    CapturePause& operator=(const CapturePause&) = delete;

private:
    UserStream& out_;
    bool was_;
};

} // namespace qel
