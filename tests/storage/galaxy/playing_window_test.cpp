// The days on which a galaxy may be played, and the player's "Who am I?".
#include <gtest/gtest.h>

#include "storage/capture_stream.h"
#include "storage/galaxy/player.h"
#include "storage/galaxy/playing_window.h"
#include "storage/storage_test_support.h"

namespace qel {
namespace {

// Both ends of the window belong to it: a game that starts today or ends today can be played. One
// that starts tomorrow names that day, and one whose last day was yesterday has ended.
TEST(PlayingWindow, OpensOnTheFirstDayAndClosesAfterTheLast)
{
    testing::ScratchDirectory directory;  // today is 15 March 2024
    const DateTime today = Today();
    struct Case {
        DateTime first;
        DateTime last;
        bool playable;
        const char* said;
    };
    const Case cases[] = {
        {today, kLatestDay, true, ""},
        {today - kSecondsPerDay, today, true, ""},
        {today + kSecondsPerDay, kLatestDay, false, "This game cannot be played until 16-Mar-2024\n"},
        {today - 9 * kSecondsPerDay, today - kSecondsPerDay, false, "This game has ended.\n"},
    };
    for (const Case& c : cases) {
        GalaxyRecord galaxy;
        galaxy.SetDefaults();
        galaxy.firstDayOfPlay = c.first;
        galaxy.lastDayOfPlay = c.last;
        testing::CaptureStream out;
        EXPECT_EQ(CheckPlayingWindow(galaxy, out), c.playable) << c.said;
        // The capturing stream drops carriage returns, so the expected messages end in a bare
        // newline.
        EXPECT_EQ(out.text, c.said);
    }
    GalaxyRecord future;
    future.SetDefaults();
    future.firstDayOfPlay = today + kSecondsPerDay;
    testing::CaptureStream out;
    (void)CheckPlayingWindow(future, out);
    // Only the date is coloured, and the normal colour must be back afterwards or later output
    // would inherit it.
    EXPECT_EQ(out.ColorOf("16-Mar-2024"), ColorPair(11, 0));
    EXPECT_EQ(out.ColorOf("This game"), NormalColor);
    EXPECT_EQ(out.CurrentColor(), NormalColor);
}

TEST(WhoAmI, NamesTheTitleAndTheRulerInWhite)
{
    testing::ScratchDirectory directory;
    Player player;
    player.SetRulerName("Zorg");
    testing::CaptureStream out;
    player.ShowWhoAmI(out);
    player.SetGender(Gender::Male);
    player.ShowWhoAmI(out);
    EXPECT_EQ(out.text, "You are Emperess Zorg.You are Emperor Zorg.");
    // ColorOf looks at the first match, so both colour checks concern the first sentence, written
    // while the player still had the default female gender.
    EXPECT_EQ(out.ColorOf("Zorg"), ColorPair(15, 0));
    EXPECT_EQ(out.ColorOf("."), NormalColor);
}

} // namespace
} // namespace qel
