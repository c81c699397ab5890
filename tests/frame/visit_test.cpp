#include "frame/visit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sysop/temp_game.h"
#include "terminal/caller.h"
#include "terminal/test_caller.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Without a "Title" screen the program draws its own: between two rules of
// 70 line characters, each line centred behind 35 - length / 2 spaces.
TEST(Title, TheBuiltInTitleIsCentred)
{
    test::TempGame game;
    test::ScriptedCaller caller;
    Terminal().statusBackground = 2;
    caller.Type("\r");
    ShowTitle();
    const std::string rule(70, '\xC4');
    const std::string version = std::string("Version 0.993b: released on Jul 13 1994") + '\xFA' + "21:31:42";
    const std::string shown = caller.Screen();
    // 18, 10, 2, 10, 8 and 48 characters: 26, 30, 34, 30, 31 and 11 spaces.
    EXPECT_NE(shown.find(rule + "\n" + Spaces(26) + "Quelvane for Linux\n" + Spaces(30) + "Tarnhollow\n" + Spaces(34) +
                         "By\n" + Spaces(30) + "Orlin Vask\n" + Spaces(31) + "Quelmoor\n" + Spaces(11) + version +
                         "\n" + rule + "\n"),
              std::string::npos)
        << shown;
    // Each rule is a line of its own, 70 characters and no more.
    const std::size_t first = shown.find(rule);
    ASSERT_NE(first, std::string::npos);
    EXPECT_TRUE(first == 0 || shown[first - 1] == '\n') << shown;
    EXPECT_EQ(shown.find(rule + "\xC4"), std::string::npos) << shown;
    // The rules in the status background (green, 2), the lines in their
    // colours: 15, 14, 2, 10, 2 and 3 (each colour goes before the spaces).
    const std::string sent = caller.Sent();
    const std::string parts[] = {"\x1b[32m" + rule,
                                 "\x1b[1m" + Spaces(26) + "Quelvane",
                                 "\x1b[33m" + Spaces(30) + "Tarnhollow",
                                 "\x1b[0;32m" + Spaces(34) + "By",
                                 "\x1b[1m" + Spaces(30) + "Orlin Vask",
                                 "\x1b[0;32m" + Spaces(31) + "Quelmoor",
                                 "\x1b[36m" + Spaces(11) + "Version"};
    for (const std::string& part : parts)
        EXPECT_NE(sent.find(part), std::string::npos) << part << "\n" << sent;
}

// After the sysop's own "Title" screen comes the version line: the
// guillemets in the status background (2) and its bright form (10), the
// name in yellow (14), the version in white (15), the release date in
// light cyan (11) and the dot before the time in cyan (3).
TEST(Title, TheSysopsTitleIsFollowedByTheVersionLine)
{
    test::TempGame game;
    std::filesystem::create_directory("Screens");
    game.Write("Screens/Title.ANS", "Our own title\n");
    test::ScriptedCaller caller;
    Terminal().statusBackground = 2;
    // A key waiting while a screen file is shown is taken by it (only a
    // space stops the screen), so the pause prompt answers to the second.
    caller.Type("\r\r");
    ShowTitle();
    EXPECT_NE(caller.Screen().find("Our own title\n\xAE\xAEQEL for Linux 0.993b\xAF\xAF\nReleased on Jul 13 1994\xF9"
                                   "21:31:42\n"),
              std::string::npos)
        << caller.Screen();
    EXPECT_NE(caller.Sent().find("\x1b[32m\xAE\x1b[1m\xAE\x1b[33mQEL for Linux \x1b[37m0.993b\x1b[32m\xAF\x1b[0;32m\xAF"
                                 "\x1b[0m\r\nReleased on \x1b[1;36mJul 13 1994\x1b[0;36m\xF9"),
              std::string::npos)
        << caller.Sent();
}

TEST(Visit, ARemoteVisitIsCopiedToTheConsoleOnlyWhenItHasAScreen)
{
    struct Case {
        bool remote;
        bool screen;
        bool copied;
    };
    for (const Case& c : {Case{true, false, false}, Case{true, true, true}, Case{false, true, true}, Case{false, false, true}}) {
        test::ScriptedCaller caller{{.remote = c.remote}};
        if (c.screen)
            caller.Console().UseScreen();
        UserStream& out = Caller();
        out.SetLocalMirror(true);
        KeepRemoteVisitOffPlainConsole(out, caller.Console(), c.remote);
        EXPECT_EQ(out.LocalMirror(), c.copied) << c.remote << c.screen;
    }
}

} // namespace
} // namespace qel
