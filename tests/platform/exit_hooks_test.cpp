/*
 * Checks that exit handlers run newest first, whether the process ends through EndProgram or
 * std::exit, and that a test can observe an ending without dying, with the first two tests ending
 * a child process inside EXPECT_EXIT.
 */
#include "platform/exit_hooks.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(ExitHooks, HandlersRunLastFirstOnceThenTheProcessEnds)
{
    EXPECT_EXIT(
        {
            AddExitHandler([] { std::fputs("first\n", stderr); });
            AddExitHandler([] {
                std::fputs("second\n", stderr);
                // Ending again from inside a handler must not run it twice.
                EndProgram(5);
            });
            EndProgram(3);
        },
        testing::ExitedWithCode(5), "second\nfirst\n");
}

TEST(ExitHooks, NormalReturnFromMainRunsThemToo)
{
    EXPECT_EXIT(
        {
            AddExitHandler([] { std::fputs("released\n", stderr); });
            std::exit(0);
        },
        testing::ExitedWithCode(0), "released");
}

TEST(ExitHooks, TestEnderSeesTheCode)
{
    int seen = -1;
    bool ran = false;
    AddExitHandler([&] { ran = true; });
    // Throwing gets control out of EndProgram, so the test process lives on to check the results.
    SetProgramEnder([&](int code) {
        seen = code;
        throw code;
    });
    try {
        EndProgram(2);
    } catch (int) {
    }
    SetProgramEnder(nullptr);
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace qel
