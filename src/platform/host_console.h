#pragma once
// The two host consoles: the controlling terminal in raw mode, and plain
// standard output when there is no terminal (a test, a cron job).
#include <cstdint>
#include <string>
#include <termios.h>

#include "platform/ansi_interpreter.h"
#include "platform/cp437.h"
#include "platform/console_device.h"
#include "platform/key_decoder.h"
#include "platform/screen_model.h"
#include "platform/screen_painter.h"

namespace qel {

// Puts a terminal into raw mode (no echo, no signals from control-C,
// bytes as they come) and back when it goes or when the program ends. The
// console keeps the terminal's output processing; a caller's line sends
// every byte as it is.
class RawTerminal {
public:
    enum class Output { Keep, Raw };
    explicit RawTerminal(int fd, Output output = Output::Keep);
    ~RawTerminal() { Restore(); }
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;
    bool Active() const { return active_; }
    void Restore();
    // Raw mode again after a Restore.
    void Reenter();

private:
    int fd_;
    termios saved_{};
    termios raw_{};
    bool usable_ = false;
    bool active_ = false;
};

// A screen model that nothing draws: what a console without a terminal
// of its own, or a test, keeps of the local screen.
class ScreenConsole : public ConsoleDevice {
public:
    explicit ScreenConsole(int rows = 25) : screen_(rows) {}
    void Write(std::string_view bytes, bool interpretAnsi) override;
    void SetColor(int foreground, int background) override { screen_.SetColor(foreground, background); }
    bool KeyWaiting() override { return false; }
    int ReadKey() override { return 0; }
    bool HasKeyboard() const override { return false; }
    ScreenModel* Screen() override { return &screen_; }
    AnsiInterpreter& Interpreter() { return interpreter_; }

private:
    ScreenModel screen_;
    AnsiInterpreter interpreter_;
};

// The controlling terminal: the screen model drawn with ANSI sequences, and
// local keys decoded from the terminal's sequences.
class TerminalConsole final : public ScreenConsole {
public:
    // `keys` is read for local keys when it is a terminal; -1 for none.
    TerminalConsole(int out, int keys, bool utf8, int rows);
    void Write(std::string_view bytes, bool interpretAnsi) override;
    bool KeyWaiting() override;
    int ReadKey() override;
    // Without a terminal to read, no local key can ever come.
    bool HasKeyboard() const override { return keys_ >= 0; }
    int KeyDescriptor() const override { return keys_; }
    int KeyDueMs() const override { return decoder_.InSequence() ? static_cast<int>(KeyDecoder::kEscapeWaitMs) : -1; }
    void Refresh() override;
    void Suspend() override;
    void Resume() override;
    void HoldDrawing(bool held) override;

private:
    void Poll();

    bool held_ = false;

    int out_;
    int keys_;
    RawTerminal raw_;
    KeyDecoder decoder_;
    ScreenPainter painter_;
};

// Shows what is said to the sysop as plain text on a file descriptor that
// is no terminal (standard error): escape sequences, carriage returns and
// other control bytes are left out, code page 437 becomes UTF-8. Never has
// a key and keeps no screen.
class PlainConsole final : public ConsoleDevice {
public:
    explicit PlainConsole(int out) : out_(out) {}
    void Write(std::string_view bytes, bool interpretAnsi) override;
    void HoldDrawing(bool held) override;
    void SetColor(int, int) override {}
    bool KeyWaiting() override { return false; }
    int ReadKey() override { return 0; }
    bool HasKeyboard() const override { return false; }

    // The text `bytes` leave after the escape sequences and control bytes
    // are taken out, carrying a sequence cut between two writes over.
    std::string Text(std::string_view bytes);

private:
    enum class Escape { None, Started, Sequence };
    int out_;
    Escape escape_ = Escape::None;
    bool held_ = false;
    std::string kept_;
};

} // namespace qel
