#pragma once
// The caller's keyboard as the game sees it. Keys come from the caller's
// line and from the sysop's local keyboard at once; while the reader waits
// it watches for inactivity, a lost carrier, the break and stop keys and
// the sysop's hot keys, and runs the idle routine.
#include <cstdint>
#include <functional>

#include "platform/caller_line.h"
#include "platform/line_keys.h"
#include "terminal/color_pair.h"
#include "terminal/input_stream.h"

namespace qel {

inline constexpr int kBreakKey = 3;  // control-C
inline constexpr int kStopKey = 4;   // control-D

// Hot keys run without disturbing the input line (Status) or with the
// input cursor taken away first and drawn again after (Screen). An extended
// key's code is its scan code times 256.
enum class HotKeyKind { Status, Screen };
// False when the table is full.
[[nodiscard]] bool AddHotKey(int code, std::function<void()> handler, HotKeyKind kind);
void ClearHotKeys();

// Run while the reader waits (status refresh, planet market, lock refresh).
// `msUntilDue` tells how soon the routine next has work, so that the reader
// sleeps until then (or a key, a warning or the time-out) in one wait;
// without it the routine runs every kIdleTickMs.
inline constexpr std::int64_t kIdleTickMs = 1000;
void SetIdleRoutine(std::function<void()> routine, std::function<std::int64_t()> msUntilDue = nullptr);
void RunIdleRoutine();
// How long the reader may sleep before the idle routine is due.
std::int64_t IdleRoutineDueMs();

// The edges of every wait for a key: `before` runs just before the reader
// starts to wait, `after` once it has a key and before it hands it out.
// A program that shares its files with other processes ends its step in
// `before` and begins the next one in `after`. Empty hooks do nothing.
void SetKeyWaitHooks(std::function<void()> before, std::function<void()> after);

// While the program waits for something other than a key (another
// node's turn lock), what would end a wait for a key ends this one too: a
// dropped line, a hang-up, terminate or interrupt signal, and the
// inactivity time-out ("TimeOut" and its grace) counted from the start of
// the wait, `waitedMs` ago. Returns only while none of them came.
void EndVisitIfWaitIsOver(std::int64_t waitedMs);

// Work that must be done whole, within one step (maintenance). While one of
// these stands and key waits end steps, the pager does not stop the output
// (its pause would give the turn lock back halfway): the pause comes with
// the first output after it. Without the hooks, nothing changes.
class WholeStep {
public:
    WholeStep();
    ~WholeStep();
    WholeStep(const WholeStep&) = delete;
    WholeStep& operator=(const WholeStep&) = delete;
};
// True while the pager must not stop the output.
bool PagerPausesHeld();

class KeyInput final : public InputStream {
public:
    static constexpr int kHotKeyCapacity = 32;

    void Echo(char c) override;
    bool KeyWaiting() override;
    int GetKey() override;
    void BeginInput() override;
    void EndInput() override;

    // When disabled no key is ever available and GetKey returns 0 at once.
    void SetDisabled(bool disabled) { disabled_ = disabled; }
    // Also true while no key can ever come: no caller's line is open and the
    // console has no keyboard (a run started without a terminal), so that
    // questions take their default instead of waiting for the time-out.
    bool Disabled() const;

    void Reset();

private:
    int PollForKey();
    // Sleeps until a key may be there or `ms` have passed; the time slept.
    std::int64_t WaitForKey(std::int64_t ms);
    bool TakeLineKey(int& key);
    bool TakeLocalKey(int& key);
    void AskBreak(const char* question, void (*raise)());
    void DrawCursor();
    void RemoveCursor();
    void WarnInactive();

    // Reads the line's bytes into lineKeys_ until a key is decoded.
    bool LineKeyReady(CallerLine* line);

    LineKeys lineKeys_;
    bool disabled_ = false;
    bool inBreakQuestion_ = false;
    int pendingScanCode_ = 0;
    int pollCount_ = 0;
    ColorPair savedColor_ = NormalColor;
    ColorPair wantedOnEntry_ = NormalColor;
};

} // namespace qel
