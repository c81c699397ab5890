#pragma once
// The sysop's local console: where the caller's output is mirrored and
// where local keys come from. A terminal console draws on the controlling
// terminal through a screen model; a headless one shows nothing and never
// has a key.
#include <memory>
#include <string_view>

namespace qel {

class ScreenModel;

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
    // The descriptor local keys arrive on, for the key reader's wait; -1
    // for none.
    virtual int KeyDescriptor() const { return -1; }
    // How soon a key may be due without another byte arriving (a lone
    // escape turning into the Escape key), in milliseconds; -1 for never.
    virtual int KeyDueMs() const { return -1; }

    // The screen model behind a console that keeps one (the status bars,
    // the panel and the editors draw into it); nullptr for a console that
    // only prints text.
    virtual ScreenModel* Screen() { return nullptr; }
    // Draws what changed in the screen model since the last drawing.
    virtual void Refresh() {}
    // Hands the terminal back in its normal mode (for the sysop's shell)
    // and takes it again, drawing the whole screen anew.
    virtual void Suspend() {}
    virtual void Resume() {}
    // While held, what is written is kept (in the screen model, or as text)
    // and nothing reaches the terminal: a program that holds a lock others
    // wait for must not block on a console that stopped reading. Letting go
    // draws or writes what was kept.
    virtual void HoldDrawing(bool) {}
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
// output when standard output is a terminal; otherwise the message console,
// so that nothing is ever written to a standard output that is no terminal.
std::unique_ptr<ConsoleDevice> MakeHostConsole();

// What is said to the sysop as plain text on standard error, with no
// screen drawn: for runs without a terminal, and for a visit that is
// refused before it starts.
std::unique_ptr<ConsoleDevice> MakeMessageConsole();

} // namespace qel
