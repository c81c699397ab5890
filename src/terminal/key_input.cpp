#include "terminal/key_input.h"

#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/signals.h"
#include "terminal/caller.h"
#include "terminal/door_exits.h"
#include "terminal/user_stream.h"
#include "terminal/visit_log.h"

namespace qel {

namespace {

struct HotKey {
    int code;
    std::function<void()> handler;
    HotKeyKind kind;
};

// Process lifetime, like the streams: exit handlers may still read keys.
std::vector<HotKey>& HotKeys()
{
    static auto* keys = new std::vector<HotKey>;
    return *keys;
}

struct Idle {
    std::function<void()> routine;
    std::function<std::int64_t()> msUntilDue;
};

Idle& IdleState()
{
    static auto* idle = new Idle;
    return *idle;
}

struct KeyWaitHooks {
    std::function<void()> before;
    std::function<void()> after;
};

KeyWaitHooks& WaitHooks()
{
    static auto* hooks = new KeyWaitHooks;
    return *hooks;
}

int& WholeSteps()
{
    static int depth = 0;
    return depth;
}

// Runs `before` and `after` around the outermost wait only: a break
// question asked in the middle of a wait reads its keys inside it.
class KeyWaitEdges {
public:
    KeyWaitEdges()
    {
        if (depth_++ == 0 && WaitHooks().before)
            WaitHooks().before();
    }
    ~KeyWaitEdges()
    {
        if (--depth_ == 0 && WaitHooks().after)
            WaitHooks().after();
    }
    KeyWaitEdges(const KeyWaitEdges&) = delete;
    KeyWaitEdges& operator=(const KeyWaitEdges&) = delete;

private:
    static inline int depth_ = 0;
};

const HotKey* FindHotKey(int code, HotKeyKind kind)
{
    for (const HotKey& key : HotKeys())
        if (key.code == code && key.kind == kind)
            return &key;
    return nullptr;
}

// While a caller thinks the reader sleeps in one poll() on the line and the
// local keyboard until a byte comes or the idle routine, the inactivity
// warning or the time-out is due, so a waiting door wakes only when it has
// something to do.
constexpr int kIdleEvery = 11;
constexpr std::int64_t kStallMs = 5000;
constexpr std::int64_t kGraceSeconds = 30;
constexpr int kDelete = 127;

// Signals from outside act like their keys: a hang-up is a lost carrier.
void ActOnSignals()
{
    switch (TakePendingSignal()) {
    case PendingSignal::None: return;
    case PendingSignal::Hangup:
        NoteVisitEnd("hang-up: SIGHUP");
        HangupWhileWaiting();
    case PendingSignal::Terminate:
        NoteVisitEnd("signal SIGTERM");
        TerminateProgram();
    case PendingSignal::Interrupt:
        NoteVisitEnd("signal SIGINT");
        InterruptProgram();
    }
}

// A dropped line and the signals end a wait as they end the visit. A wait
// that reads no keys looks for the hang-up behind the keys typed
// meanwhile.
enum class KeysRead { Yes, No };
void ActOnLineAndSignals(KeysRead keysRead)
{
    CallerLine* line = ActiveCallerLine();
    if (line != nullptr && line->IsOpen() &&
        !(keysRead == KeysRead::Yes ? line->Carrier() : line->CarrierBehindKeys())) {
        // Output still on its way meets the dropped line first.
        SendCallerOutput();
        HangupWhileWaiting();
    }
    ActOnSignals();
}

} // namespace

void EndVisitIfWaitIsOver(std::int64_t waitedMs)
{
    ActOnLineAndSignals(KeysRead::No);
    const std::int64_t waitedSeconds = waitedMs / 1000;
    if (!Keys().Disabled() && waitedSeconds >= Terminal().inactivitySeconds + kGraceSeconds)
        InactivityTimeOut(waitedSeconds);
}

bool AddHotKey(int code, std::function<void()> handler, HotKeyKind kind)
{
    if (static_cast<int>(HotKeys().size()) >= KeyInput::kHotKeyCapacity)
        return false;
    HotKeys().push_back({code, std::move(handler), kind});
    return true;
}

void ClearHotKeys() { HotKeys().clear(); }

bool KeyInput::Disabled() const
{
    return disabled_ || (!CallerLineOpen() && !Console().HasKeyboard());
}

void SetIdleRoutine(std::function<void()> routine, std::function<std::int64_t()> msUntilDue)
{
    IdleState() = Idle{std::move(routine), std::move(msUntilDue)};
}

std::int64_t IdleRoutineDueMs()
{
    const Idle& idle = IdleState();
    if (!idle.routine || !idle.msUntilDue)
        return kIdleTickMs;
    return std::max<std::int64_t>(idle.msUntilDue(), 1);
}

void SetKeyWaitHooks(std::function<void()> before, std::function<void()> after)
{
    WaitHooks() = KeyWaitHooks{std::move(before), std::move(after)};
}

WholeStep::WholeStep() { ++WholeSteps(); }

WholeStep::~WholeStep() { --WholeSteps(); }

bool PagerPausesHeld() { return WholeSteps() > 0 && WaitHooks().before; }

void RunIdleRoutine()
{
    if (IdleState().routine)
        IdleState().routine();
}

void KeyInput::Reset()
{
    ResetInputState();
    disabled_ = false;
    inBreakQuestion_ = false;
    pendingScanCode_ = 0;
    pollCount_ = 0;
    lineKeys_ = LineKeys{};
}

void KeyInput::Echo(char c) { Caller().PutChar(c); }

void KeyInput::BeginInput()
{
    savedColor_ = Caller().WantedColor();
    Caller().Color(InputColor);
}

void KeyInput::EndInput() { Caller().Color(savedColor_); }

bool KeyInput::KeyWaiting()
{
    if (++pollCount_ >= kIdleEvery) {
        pollCount_ = 0;
        RunIdleRoutine();
    }
    ActOnLineAndSignals(KeysRead::Yes);
    if (disabled_)
        return false;
    CallerLine* line = ActiveCallerLine();
    if (line != nullptr && line->IsOpen()) {
        // A lone escape becomes a key here once its wait is over.
        lineKeys_.Tick(GetClock().MonotonicMs());
        if (lineKeys_.HasKey() || line->ByteWaiting())
            return true;
    }
    return Caller().LocalMirror() && Console().KeyWaiting();
}

void KeyInput::DrawCursor()
{
    UserStream& out = Caller();
    if (out.Raw())
        return;
    RawMode raw(out);
    out.SetColor(out.CurrentColor().foreground, 0);
    out.PutChar(Terminal().ibm ? static_cast<char>(219) : '_');
    out.PutBytes(Terminal().ansi ? "\x1b[D" : "\b");
}

void KeyInput::RemoveCursor()
{
    if (!Caller().Raw())
        Caller().PutBytes(" \b");
}

// The break and stop keys ask before they act. The question reads keys
// itself; the caller's line is written again after it.
void KeyInput::AskBreak(const char* question, void (*raise)())
{
    UserStream& out = Caller();
    SavedLine line = out.CurrentLine();
    ColorPair color = out.WantedColor();
    out << NormalColor << question;
    inBreakQuestion_ = true;
    for (;;) {
        int key = GetKey();
        if (key == 'Y' || key == 'y') {
            inBreakQuestion_ = false;
            raise();
        }
        if (key == 'N' || key == 'n' || key == kEnterKey)
            break;
    }
    inBreakQuestion_ = false;
    if (!out.Raw())
        out.RewriteLine(line);
    out.SetColor(color.foreground, color.background);
}

bool KeyInput::LineKeyReady(CallerLine* line)
{
    if (line == nullptr || !line->IsOpen())
        return false;
    std::int64_t now = GetClock().MonotonicMs();
    while (!lineKeys_.HasKey() && line->ByteWaiting())
        lineKeys_.Feed(line->ReadByte(), now);
    lineKeys_.Tick(now);
    return lineKeys_.HasKey();
}

bool KeyInput::TakeLineKey(int& key)
{
    // No prompt a caller reaches uses the cursor or editing keys: they are
    // dropped rather than read as Escape and letters, and the key after
    // them is taken at once.
    do {
        if (!LineKeyReady(ActiveCallerLine()))
            return false;
        key = lineKeys_.TakeKey();
    } while (key > 0xFF);
    Terminal().lastKeyFromLine = true;
    bool raw = Caller().Raw();
    if (!raw && key == kDelete)
        key = kBackspaceKey;
    RemoveCursor();
    bool breakKeys = Terminal().userBreak && !inBreakQuestion_;
    if (breakKeys && (key == kBreakKey || key == kStopKey)) {
        if (key == kBreakKey)
            AskBreak("\nBreak out of Program?  [y/N]", InterruptProgram);
        else
            AskBreak("\nStop Program?  [y/N]", TerminateProgram);
        DrawCursor();
        return false;
    }
    return true;
}

// Local keys: hot keys run where they are, the break and stop keys act at
// once, anything else is typed for the caller while the local screen
// mirrors the caller's output.
bool KeyInput::TakeLocalKey(int& key)
{
    if (!Console().KeyWaiting())
        return false;
    Terminal().lastKeyFromLine = false;
    int code = Console().ReadKey();
    if (const HotKey* status = FindHotKey(code, HotKeyKind::Status)) {
        status->handler();
        return false;
    }
    RemoveCursor();
    if (const HotKey* screen = FindHotKey(code, HotKeyKind::Screen)) {
        screen->handler();
        DrawCursor();
        return false;
    }
    if ((code & 0xFF) == 0) {
        pendingScanCode_ = (code >> 8) & 0xFF;
        key = 0;
        return true;
    }
    if (code == kBreakKey && !inBreakQuestion_)
        InterruptProgram();
    if (code == kStopKey && !inBreakQuestion_)
        TerminateProgram();
    if (Caller().LocalMirror()) {
        key = code & 0xFF;
        return true;
    }
    DrawCursor();
    return false;
}

void KeyInput::WarnInactive()
{
    UserStream& out = Caller();
    if (out.Raw()) {
        out.PutBytes("\a\a\a");
        return;
    }
    SavedLine line = out.CurrentLine();
    ColorPair color = out.WantedColor();
    out << ColorPair(14) << " \n\aWarning!  Program will abort in 30 seconds if you do not respond...\n";
    out.RewriteLine(line);
    out.SetColor(color.foreground, color.background);
}

int KeyInput::PollForKey()
{
    // What the caller is to read before typing goes out now, in one write.
    SendCallerOutput();
    Clock& clock = GetClock();
    std::int64_t lastActivity = clock.MonotonicMs();
    std::int64_t previousPoll = lastActivity;
    std::int64_t slept = 0;
    bool warned = false;
    std::int64_t limit = Terminal().inactivitySeconds;
    for (;;) {
        int key = 0;
        if (KeyWaiting() && TakeLineKey(key))
            return key;
        if (TakeLocalKey(key))
            return key;
        std::int64_t now = clock.MonotonicMs();
        // A stalled machine or a clock change is no inactivity of the
        // caller: the time beyond the sleep asked for does not count.
        if (now - previousPoll - slept > kStallMs)
            lastActivity += now - previousPoll - slept;
        previousPoll = now;
        std::int64_t idleSeconds = (now - lastActivity) / 1000;
        if (idleSeconds >= limit + kGraceSeconds)
            InactivityTimeOut(idleSeconds);
        if (idleSeconds > limit && !warned) {
            WarnInactive();
            warned = true;
        }
        RunIdleRoutine();
        std::int64_t idleMs = now - lastActivity;
        std::int64_t untilTimeOut = (limit + kGraceSeconds) * 1000 - idleMs;
        std::int64_t untilWarning = warned ? untilTimeOut : (limit + 1) * 1000 - idleMs;
        slept = WaitForKey(std::min({IdleRoutineDueMs(), untilWarning, untilTimeOut}));
    }
}

std::int64_t KeyInput::WaitForKey(std::int64_t ms)
{
    // The idle routine, a warning or a hot key may have written something.
    SendCallerOutput();
    int due = Console().KeyDueMs();
    if (due >= 0 && due < ms)
        ms = due;
    std::int64_t lineDue = lineKeys_.DueMs(GetClock().MonotonicMs());
    if (lineDue >= 0 && lineDue < ms)
        ms = lineDue;
    CallerLine* line = ActiveCallerLine();
    const int carrierDue = line != nullptr ? line->CarrierCheckMs() : -1;
    if (carrierDue >= 0 && carrierDue < ms)
        ms = carrierDue;
    int descriptors[2] = {line != nullptr ? line->WaitDescriptor() : -1, Console().KeyDescriptor()};
    ms = std::max<std::int64_t>(ms, 1);
    GetClock().WaitForInput(descriptors, static_cast<int>(ms));
    return ms;
}

int KeyInput::GetKey()
{
    if (Disabled())
        return 0;
    Terminal().lineCounter = 0;
    if (pendingScanCode_ != 0) {
        int scan = pendingScanCode_;
        pendingScanCode_ = 0;
        return scan;
    }
    UserStream& out = Caller();
    PassthroughMode pass(out);
    ColorPair wanted = out.WantedColor();
    DrawCursor();
    int key = 0;
    {
        KeyWaitEdges edges;
        key = PollForKey();
    }
    out.SetColor(wanted.foreground, wanted.background);
    return key;
}

} // namespace qel
