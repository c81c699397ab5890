#include "terminal/user_stream.h"

#include <algorithm>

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

void LocalStream::WriteDevice(std::string_view bytes) { Console().Write(bytes, interpretAnsi_); }

char PlainCharacter(char c)
{
    switch (static_cast<unsigned char>(c)) {
    case 179:
    case 186: return '|';
    case 196: return '-';
    case 205: return '=';
    default: return static_cast<unsigned char>(c) >= 128 ? '#' : c;
    }
}

namespace {

struct DeferredOutput {
    bool deferred = false;
    std::string bytes;
    std::function<void()> closingHook;
};

DeferredOutput& Deferred()
{
    static auto* output = new DeferredOutput;
    return *output;
}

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

} // namespace

void SetCallerOutputDeferred(bool deferred)
{
    Deferred().deferred = deferred;
    Console().HoldDrawing(deferred);
}

void SendDeferredOutput()
{
    std::string bytes;
    bytes.swap(Deferred().bytes);
    if (!bytes.empty())
        SendToLine(bytes);
}

void SetLineClosingHook(std::function<void()> hook) { Deferred().closingHook = std::move(hook); }

void BeforeLineCloses()
{
    std::function<void()> hook = std::move(Deferred().closingHook);
    Deferred().closingHook = nullptr;
    if (hook)
        hook();
    Deferred().deferred = false;
    SendDeferredOutput();
}

void ModemStream::WriteDevice(std::string_view bytes)
{
    CallerLine* line = ActiveCallerLine();
    if (line == nullptr || !line->IsOpen())
        return;
    std::string plain;
    if (!Terminal().ibm) {
        plain.assign(bytes);
        std::transform(plain.begin(), plain.end(), plain.begin(), PlainCharacter);
        bytes = plain;
    }
    if (Deferred().deferred) {
        Deferred().bytes.append(bytes);
        return;
    }
    SendToLine(bytes);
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
