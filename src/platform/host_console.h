#pragma once
// The two host consoles: the controlling terminal in raw mode, and plain
// standard output when there is no terminal (a test, a cron job).
#include <cstdint>
#include <string>
#include <termios.h>

#include "platform/console_device.h"
#include "platform/key_decoder.h"

namespace qel {

// Code-page-437 text as UTF-8 (bytes below 128 stay as they are; the
// escape byte and other control bytes pass through).
std::string Cp437ToUtf8(std::string_view bytes);

// Puts a terminal into raw mode (no echo, no signals from control-C,
// bytes as they come) and back when it goes or when the program ends.
class RawTerminal {
public:
    explicit RawTerminal(int fd);
    ~RawTerminal() { Restore(); }
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;
    bool Active() const { return active_; }
    void Restore();

private:
    int fd_;
    termios saved_{};
    bool active_ = false;
};

class TerminalConsole final : public ConsoleDevice {
public:
    // `keys` is read for local keys when it is a terminal; -1 for none.
    TerminalConsole(int out, int keys, bool utf8);
    void Write(std::string_view bytes, bool interpretAnsi) override;
    void SetColor(int foreground, int background) override;
    bool KeyWaiting() override;
    int ReadKey() override;

private:
    void Poll();

    int out_;
    int keys_;
    bool utf8_;
    RawTerminal raw_;
    KeyDecoder decoder_;
};

// Shows the bytes as they are on a file descriptor; never has a key.
class PlainConsole final : public ConsoleDevice {
public:
    explicit PlainConsole(int out) : out_(out) {}
    void Write(std::string_view bytes, bool interpretAnsi) override;
    void SetColor(int, int) override {}
    bool KeyWaiting() override { return false; }
    int ReadKey() override { return 0; }
    bool HasKeyboard() const override { return false; }

private:
    int out_;
};

} // namespace qel
