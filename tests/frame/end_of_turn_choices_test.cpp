/*
 * Checks the question asked at the end of a turn, from the single key up to the whole dialogue.
 * ChoiceForKey maps a key to a choice that is open, and RunEndOfTurnChoices asks, calls the
 * matching handler and asks again until None is chosen. The dialogue tests type their keys into a
 * ScriptedCaller first, then run the choices and compare the screen text exactly, so wording and
 * spacing count.
 */
#include "frame/end_of_turn_choices.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/caller.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

TEST(EndOfTurnChoices, KeysPickOnlyOpenChoices)
{
    struct Case {
        int key;
        OpenChoices open;
        std::optional<TurnChoice> expected;
    };
    // The flags stand in the order attack, trade, message.
    const OpenChoices all{true, true, true};
    const OpenChoices noAttack{false, true, true};
    // Enter and Escape (27) both mean None, while a key whose choice is closed gives no choice at
    // all: '3' is an attack with all open and nothing under noAttack.
    const Case cases[] = {
        {'A', all, TurnChoice::Attack},      {'3', all, TurnChoice::Attack},
        {'3', noAttack, std::nullopt},       {'T', all, TurnChoice::Trade},
        {'T', OpenChoices{true, false, true}, std::nullopt},
        {'M', all, TurnChoice::Message},     {'N', all, TurnChoice::None},
        {'\r', all, TurnChoice::None},       {27, all, TurnChoice::None},
        {'X', all, std::nullopt},            {'0', all, std::nullopt},
        // The digits that pick a kind of attack run from 1 to 9, both ends in.
        {'1', all, TurnChoice::Attack},      {'9', all, TurnChoice::Attack},
        {':', all, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChoiceForKey(c.key, c.open), c.expected) << "key " << c.key;
}

TEST(EndOfTurnChoices, OneOpenChoiceIsAYesNoQuestion)
{
    test::ScriptedCaller caller;
    int attacks = 0;
    EndOfTurnHandlers handlers;
    handlers.attack = [&](int) {
        ++attacks;
        return true;
    };
    // Enter takes the default No, so the handler is not called and the question is not repeated.
    caller.Type("\r");
    RunEndOfTurnChoices(OpenChoices{true, false, false}, handlers, Caller());
    EXPECT_EQ(caller.Screen(), "\nDo you wish to send an attack?  [y/N]  No\n");
    EXPECT_EQ(attacks, 0);
}

TEST(EndOfTurnChoices, ThreeOpenChoicesAreListedAndStayOpenUntilNone)
{
    test::ScriptedCaller caller;
    int trades = 0;
    int messages = 0;
    std::string attackKeys;
    EndOfTurnHandlers handlers;
    handlers.attack = [&](int key) {
        attackKeys += static_cast<char>(key);
        // The handler's result decides whether attacking stays open: false after "A" keeps it in
        // the list, true after "A2" removes it. Trade and message return nothing and stay open.
        return attackKeys.size() == 2;  // the second attack is made
    };
    handlers.trade = [&] { ++trades; };
    handlers.message = [&] { ++messages; };
    // The x chooses nothing and leaves no trace on the screen. The a reaches the handler as 'A',
    // and the 2 arrives as itself though the screen echoes "Attack".
    caller.Type("xa2tmn");
    RunEndOfTurnChoices(OpenChoices{true, true, true}, handlers, Caller());
    const std::string all = "\nDo you wish to [A]ttack, [T]rade, send a [M]essage, or [N]one? ";
    const std::string noAttack = "\nDo you wish to [T]rade, send a [M]essage, or [N]one? ";
    EXPECT_EQ(caller.Screen(), all + "Attack\n" + all + "Attack\n" + noAttack + "Trade\n" +
                                     noAttack + "Message\n" + noAttack + "None\n");
    EXPECT_EQ(attackKeys, "A2");
    EXPECT_EQ(trades, 1);
    EXPECT_EQ(messages, 1);
}

// Each choice left open alone is asked as a yes/no question.
TEST(EndOfTurnChoices, EachChoiceAloneIsAYesNoQuestion)
{
    const struct {
        OpenChoices open;
        const char* asked;
    } cases[] = {
        {OpenChoices{false, true, false}, "\nDo you wish to trade?  [y/N]  No\n"},
        {OpenChoices{false, false, true}, "\nDo you wish to send a message?  [y/N]  No\n"},
    };
    for (const auto& c : cases) {
        test::ScriptedCaller caller;
        EndOfTurnHandlers handlers;
        // Empty handlers are still needed, since a choice without one is not offered.
        handlers.trade = [] {};
        handlers.message = [] {};
        caller.Type("\r");
        RunEndOfTurnChoices(c.open, handlers, Caller());
        EXPECT_EQ(caller.Screen(), c.asked);
    }
}

// A run with no key to come (no line, no keyboard) takes the answer Enter
// gives instead of asking for ever.
TEST(EndOfTurnChoices, WithoutInputTheChoicesEndAsNone)
{
    test::ScriptedCaller caller;
    Keys().SetDisabled(true);
    int attacks = 0;
    EndOfTurnHandlers handlers;
    handlers.attack = [&](int) { return ++attacks > 0; };
    handlers.trade = [] {};
    RunEndOfTurnChoices(OpenChoices{true, true, false}, handlers, Caller());
    // The keyboard is reached through Keys(), not through this test's own objects, so it is
    // switched on again before the checks.
    Keys().SetDisabled(false);
    EXPECT_EQ(caller.Screen(), "\nDo you wish to [A]ttack, [T]rade, or [N]one? None\n");
    EXPECT_EQ(attacks, 0);
}

TEST(EndOfTurnChoices, ChoicesWithoutAHandlerAreNotOffered)
{
    test::ScriptedCaller caller;
    // All three flags are open, yet with no handlers set the call returns without sending a
    // question or needing a key.
    RunEndOfTurnChoices(OpenChoices{true, true, true}, EndOfTurnHandlers{}, Caller());
    EXPECT_EQ(caller.SentText(), "");
}

} // namespace
} // namespace qel
