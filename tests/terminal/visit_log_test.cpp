#include "terminal/visit_log.h"

#include <gtest/gtest.h>

#include "storage/storage_test_support.h"
#include "terminal/caller.h"
#include "terminal/system_log_line.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

// How a visit ends: the first note, else what was going on, else "ended";
// the turns this visit used, one "turn" or several "turns", never below 0.
TEST(VisitLog, EndTextNamesHowAndTheTurnsUsed)
{
    struct Case {
        const char* ending;
        const char* fallback;
        const char* empire;
        int turns;
        const char* text;
    };
    const Case cases[] = {
        {"quit", "refused", "Basalt", 1, "Visit by Amber on node 2 ended (quit): empire Basalt, 1 turn used."},
        {"", "refused", "Basalt", 2, "Visit by Amber on node 2 ended (refused): empire Basalt, 2 turns used."},
        {"", "", "Basalt", 0, "Visit by Amber on node 2 ended (ended): empire Basalt, 0 turns used."},
        {"", "", "Basalt", -3, "Visit by Amber on node 2 ended (ended): empire Basalt, 0 turns used."},
        {"hang-up", "", "", 0, "Visit by Amber on node 2 ended (hang-up): no empire."},
    };
    for (const Case& c : cases) {
        VisitRecord visit;
        visit.caller = "Amber";
        visit.node = 2;
        visit.ending = c.ending;
        visit.fallback = c.fallback;
        visit.empire = c.empire;
        visit.turnsUsed = c.turns;
        EXPECT_EQ(VisitEndText(visit), c.text);
    }
}

// The turns a visit used are what the empire's count grew by since the
// visit first saw it; the last line is written once, and only for a visit
// that began.
TEST(VisitLog, TurnsAddUpAndTheLastLineComesOnce)
{
    testing::ScratchDirectory directory;
    test::ScriptedCaller caller;
    EXPECT_FALSE(VisitInProgress());
    EndVisitLog();
    BeginVisitLog("Amber", 2, "telnet");
    EXPECT_TRUE(VisitInProgress());
    NoteEmpirePlayed("Basalt", 3);
    NoteTurnsUsed(4);
    NoteTurnsUsed(6);
    EXPECT_EQ(Terminal().visit.turnsUsed, 3);
    NoteVisitEnd("quit");
    NoteVisitEnd("hang-up");
    EndVisitLog();
    EXPECT_FALSE(VisitInProgress());
    EndVisitLog();
    EXPECT_EQ(testing::ReadText(kSystemLogFile),
              "12-Jul-1994 8:00am:  Visit by Amber on node 2 (telnet).\r\n"
              "12-Jul-1994 8:00am:  Visit by Amber on node 2 ended (quit): empire Basalt, 3 turns used.\r\n");
}

} // namespace
} // namespace qel
