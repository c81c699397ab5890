/*
 * Fans the caller's text out to the console, the caller's line and a capture stream. UserStream
 * counts lines for the pager and delivers each piece; the console and line streams then pass it on
 * at once or let it wait while output is gathered or deferred. That waiting state is one record
 * shared by both device streams and the free functions, so switching it affects console and line
 * together. Gathered output leaves at a size limit or on SendCallerOutput, while deferral outranks
 * gathering and holds it back.
 */
#include "terminal/user_stream.h"

#include <algorithm>

#include "platform/clock.h"
#include "terminal/caller.h"
#include "terminal/door_exits.h"
#include "terminal/key_input.h"
#include "terminal/prompts.h"

namespace qel {

void LocalStream::EmitColor()
{
    Console().SetColor(WantedColor().foreground, WantedColor().background);
    SetCurrentColor(WantedColor());
}

char PlainCharacter(char c)
{
    // The cast matters where char is signed: byte 196 would be negative there, match no case and
    // slip past the test for 128 and above.
    switch (static_cast<unsigned char>(c)) {
    case 179:
    case 186: return '|';
    case 196: return '-';
    case 205: return '=';
    default: return static_cast<unsigned char>(c) >= 128 ? '#' : c;
    }
}

namespace {

struct PendingOutput {
    bool gathered = false;
    bool deferred = false;
    std::string line;          // for the caller's line
    std::size_t mirrored = 0;  // written to the console since it was drawn
    std::function<void()> closingHook;
};

PendingOutput& Pending()
{
    // Never freed, since exit handlers still send output through it while static objects are being
    // destroyed.
    static auto* output = new PendingOutput;
    return *output;
}

bool SendsAtOnce() { return !Pending().gathered && !Pending().deferred; }

// A step that defers holds any console; gathering holds only a screen (a
// message console on standard error says what it has to say at once).
bool ConsoleHeld() { return Pending().deferred || (Pending().gathered && Console().Screen() != nullptr); }

void SendToLine(std::string_view bytes)
{
    CallerLine* line = ActiveCallerLine();
    if (line == nullptr || !line->IsOpen())
        return;
    if (!line->Carrier())
        LineDroppedWhileSending();
    if (!line->WriteBytes(bytes))
        SendFailed(line->Stalled());
}

// Lets the console draw what it holds, and holds it again while it is to be
// held.
void DrawConsole()
{
    Pending().mirrored = 0;
    Console().HoldDrawing(false);
    if (ConsoleHeld())
        Console().HoldDrawing(true);
}

} // namespace

void LocalStream::WriteDevice(std::string_view bytes)
{
    Console().Write(bytes, interpretAnsi_);
    PendingOutput& pending = Pending();
    // Pieces add up: 4000 bytes and then 100 pass the limit of 4096, and line and console are both
    // brought up to date.
    if (pending.gathered && !pending.deferred && (pending.mirrored += bytes.size()) >= kGatheredBytes)
        SendCallerOutput();
}

void SetCallerOutputGathered(bool gathered)
{
    Pending().gathered = gathered;
    // Turning gathering off during a deferral sends nothing, because the console still counts as
    // held.
    if (ConsoleHeld())
        Console().HoldDrawing(true);
    else
        SendCallerOutput();
}

void SendCallerOutput()
{
    if (Pending().deferred)
        return;
    SendDeferredOutput();
    DrawConsole();
}

void SendAndSleep(int milliseconds)
{
    SendCallerOutput();
    GetClock().SleepMs(milliseconds);
}

void FinishCallerOutput()
{
    // Both flags must be cleared first: a deferral would make SendCallerOutput return early, and
    // either flag could make DrawConsole hold the console again.
    Pending().gathered = false;
    Pending().deferred = false;
    SendCallerOutput();
}

void SetCallerOutputDeferred(bool deferred)
{
    // Ending a deferral draws the console but leaves the line's bytes waiting. With gathering off,
    // SendDeferredOutput or SendCallerOutput has to follow before more text is written, or that
    // text would overtake them.
    Pending().deferred = deferred;
    if (deferred)
        Console().HoldDrawing(true);
    else
        DrawConsole();
}

void SendDeferredOutput()
{
    std::string bytes;
    // The buffer is emptied before sending, since a failed send ends the program and the exit path
    // comes through here again; the same bytes are not tried twice.
    bytes.swap(Pending().line);
    if (!bytes.empty())
        SendToLine(bytes);
}

void SetLineClosingHook(std::function<void()> hook) { Pending().closingHook = std::move(hook); }

void BeforeLineCloses()
{
    // Taken out and cleared before it runs, so a second pass finds no hook.
    std::function<void()> hook = std::move(Pending().closingHook);
    Pending().closingHook = nullptr;
    if (hook)
        hook();
    Pending().deferred = false;
    SendDeferredOutput();
}

void ModemStream::WriteDevice(std::string_view bytes)
{
    CallerLine* line = ActiveCallerLine();
    if (line == nullptr || !line->IsOpen())
        return;
    // Declared outside the block because `bytes` may view it until the piece is sent or appended.
    std::string plain;
    if (!Terminal().ibm) {
        plain.assign(bytes);
        std::transform(plain.begin(), plain.end(), plain.begin(), PlainCharacter);
        bytes = plain;
    }
    if (SendsAtOnce()) {
        SendToLine(bytes);
        return;
    }
    std::string& pending = Pending().line;
    pending.append(bytes);
    if (!Pending().deferred && pending.size() >= kGatheredBytes)
        SendCallerOutput();
}

void UserStream::EmitColor()
{
    if (NoColor())
        return;
    ColorPair wanted = WantedColor();
    if (localMirror_)
        local_.SetColor(wanted.foreground, wanted.background);
    modem_.SetColor(wanted.foreground, wanted.background);
    // The capture file decides by its own no-colour flag: the game log is
    // plain, the instruction files keep their colours.
    if (capture_ != nullptr)
        capture_->SetColor(wanted.foreground, wanted.background);
    SetCurrentColor(wanted);
}

void UserStream::WriteDevice(std::string_view bytes)
{
    TerminalState& state = Terminal();
    bool pause = false;
    if (!Raw()) {
        state.lineCounter += static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
        // With a page length of 24 the 25th line end asks for a pause; lengths of 12 or less get
        // none. The pause is only noted here, so that the prompt comes after the piece has reached
        // the devices.
        if (state.pageLength > 12 && state.lineCounter > state.pageLength && !PagerPausesHeld()) {
            state.lineCounter = 0;
            pause = true;
        }
    }
    if (Capturing())
        capture_->Deliver(bytes);
    if (localMirror_)
        local_.Deliver(bytes);
    if (modemMirror_ && CallerLineOpen())
        modem_.Deliver(bytes);
    if (pause) {
        Pause();
        // The prompt left its own colours on the devices.
        ApplyColor();
    }
}

void UserStream::SetAnsiPassthrough(bool on)
{
    passthrough_ = on;
    local_.SetInterpretAnsi(on);
}

UserStream& UserStream::ClearScreen()
{
    // Passthrough makes the console act on the escape sequences, and raw mode keeps the pager from
    // counting this write; both are restored on return.
    PassthroughMode pass(*this);
    RawMode raw(*this);
    if (Terminal().ansi) {
        Write("\x1b[0m\x1b[2J");
        // The reset put every device back to the normal colour.
        SetCurrentColor(NormalColor);
        local_.ForgetColor();
        modem_.ForgetColor();
    } else {
        Write("\f");
    }
    ForgetLine();
    return *this;
}

void UserStream::Reset()
{
    // Waiting bytes are discarded rather than sent, and a closing hook stays set.
    PendingOutput& pending = Pending();
    pending.gathered = false;
    pending.deferred = false;
    pending.line.clear();
    pending.mirrored = 0;
    SetWantedColor(NormalColor);
    SetCurrentColor(NormalColor);
    ForgetLine();
    SetRaw(false);
    SetNoColor(false);
    Width(0);
    SetWrapWidth(kWrapWidth);
    capture_ = nullptr;
    capturePaused_ = false;
    localMirror_ = true;
    modemMirror_ = true;
    SetAnsiPassthrough(false);
}

} // namespace qel
