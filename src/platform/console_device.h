#pragma once
// The sysop's local console: where the caller's output is mirrored and
// where local keys come from. A terminal console draws on the controlling
// terminal; a headless one shows nothing and never has a key. A later
// local-screen model (window, status rows) implements the same interface.
#include <memory>
#include <string_view>

namespace qel {

class ConsoleDevice {
public:
    virtual ~ConsoleDevice() = default;

    // Shows bytes. With `interpretAnsi` the bytes carry escape sequences of
    // their own that a screen model must act on rather than print.
    virtual void Write(std::string_view bytes, bool interpretAnsi) = 0;
    // PC text colour: foreground 0-15, background 0-7.
    virtual void SetColor(int foreground, int background) = 0;
    virtual bool KeyWaiting() = 0;
    // The next key as a PC key code: the character, or for an extended key
    // its scan code times 256. 0 when no key is waiting.
    virtual int ReadKey() = 0;
    // False for a console that can never give a key (no keyboard at all).
    virtual bool HasKeyboard() const { return true; }
};

class HeadlessConsole final : public ConsoleDevice {
public:
    void Write(std::string_view, bool) override {}
    void SetColor(int, int) override {}
    bool KeyWaiting() override { return false; }
    int ReadKey() override { return 0; }
    bool HasKeyboard() const override { return false; }
};

// The console the program should use: the terminal on standard input and
// output when both are terminals, headless otherwise.
std::unique_ptr<ConsoleDevice> MakeHostConsole();

} // namespace qel
