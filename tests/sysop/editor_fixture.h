#pragma once
// Test support for the editors: a reset game with two empires (Alpha in
// slot A run by player 0, Gamma in slot C run by player 1) and a third
// player without an empire, saved to the files, and a local screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "storage/galaxy/player.h"
#include "sysop/game_reset.h"
#include "sysop/other_node.h"
#include "sysop/sysop_answers.h"
#include "sysop/temp_game.h"
#include "terminal/key_input.h"
#include "terminal/test_caller.h"

namespace qel::test {

// What another node changes while the sysop answers, and what the sysop
// is told then.
struct Meanwhile {
    const char* name;
    const char* keys;       // the sysop's
    const char* changedAt;  // the question on the screen when it changes
    void (*change)(OtherNode&);
    const char* said;
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpSystem(UnattendedAnswers());
        ASSERT_EQ(ResetGame(UnattendedAnswers()), 1);
        ASSERT_GT(OpenGalaxy(), 0);
        AddEmpire(0, "Alpha", 0);
        AddEmpire(2, "Gamma", 1);
        CloseGalaxy();
        AddPlayer(0, "BOB", "Bob");
        AddPlayer(1, "CAROL", "Carol");
        AddPlayer(2, "DAVE", "Dave");
        caller.TakeSent();
        caller.Console().UseScreen();
    }
    static void AddEmpire(int slot, const char* name, int player)
    {
        Empire& empire = Empires()[static_cast<std::size_t>(slot)];
        empire.Reset(slot);
        empire.SetName(name);
        empire.SetPlayer(player);
    }
    static void AddPlayer(int number, const char* user, const char* ruler)
    {
        Player player(number);
        player.ResetPlayer(number);
        player.SetUserName(user);
        player.SetRulerName(ruler);
    }
    // Forgets everything in memory and loads the galaxy from the files.
    static void Reload()
    {
        CloseAllGalaxyOpens();
        TempGame::ForgetGalaxy();
        ASSERT_EQ(OpenGalaxy(), 1);
        CloseGalaxy();
    }
    // Runs `change` once, as another node would between a question and its
    // answer: after the first key read while `question` is on the screen.
    // StopChanges() removes it; Changed() says whether it ran.
    void ChangeAt(std::string question, std::function<void()> change)
    {
        changed_ = false;
        SetKeyWaitHooks([] {}, [this, question = std::move(question), change = std::move(change)] {
            if (changed_ || caller.Screen().find(question) == std::string::npos)
                return;
            changed_ = true;
            change();
        });
    }
    void ChangeAt(const Meanwhile& meanwhile, OtherNode& node)
    {
        ChangeAt(meanwhile.changedAt, [&meanwhile, &node] { meanwhile.change(node); });
    }
    static void StopChanges() { SetKeyWaitHooks(nullptr, nullptr); }
    bool Changed() const { return changed_; }
    static const Empire& Slot(int slot) { return Empires()[static_cast<std::size_t>(slot)]; }
    std::string News() const { return game.Read("NEWS/NEWS0.MSG"); }

    ScriptedCaller caller{CallerOptions{.remote = true}};
    TempGame game;

private:
    bool changed_ = false;
};

} // namespace qel::test
