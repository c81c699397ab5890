/*
 * Points SHELL at different programs and checks the outcome RunCommandShell reports and the path
 * CommandShellPath picks, with a scoped helper restoring the variable after each use.
 */
#include "platform/shell.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace qel {
namespace {

// Sets SHELL for one test and puts the old value back.
class ShellVariable {
public:
    // A null value removes the variable, which is a different case from setting it to an empty
    // string.
    explicit ShellVariable(const char* value)
    {
        const char* was = std::getenv("SHELL");
        had_ = was != nullptr;
        // The text is copied because the pointer from getenv may not survive the setenv below.
        if (had_)
            saved_ = was;
        if (value != nullptr)
            setenv("SHELL", value, 1);
        else
            unsetenv("SHELL");
    }
    ~ShellVariable()
    {
        if (had_)
            setenv("SHELL", saved_.c_str(), 1);
        else
            unsetenv("SHELL");
    }

private:
    bool had_ = false;
    std::string saved_;
};

TEST(CommandShell, RunsTheShellOrSaysWhyNot)
{
    struct Case {
        const char* shell;
        ShellOutcome outcome;
    } cases[] = {
        {"/bin/true", ShellOutcome::Ran},
        {"/bin/false", ShellOutcome::Ran},  // the shell's own exit status is no failure to run it
        {"/nonexistent/shell", ShellOutcome::NoCommandProcessor},
    };
    for (const Case& c : cases) {
        ShellVariable shell(c.shell);
        EXPECT_EQ(RunCommandShell().outcome, c.outcome) << c.shell;
    }
}

TEST(CommandShell, DefaultsToBinSh)
{
    ShellVariable unset(nullptr);
    EXPECT_EQ(CommandShellPath(), "/bin/sh");
    // The two helpers nest: this one is destroyed first and puts back the unset state, then the
    // other restores the original value.
    ShellVariable empty("");
    EXPECT_EQ(CommandShellPath(), "/bin/sh");
}

} // namespace
} // namespace qel
