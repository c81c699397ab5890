#include "platform/shell.h"

#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {
namespace {

// Sets SHELL for one test and puts the old value back.
class ShellVariable {
public:
    explicit ShellVariable(const char* value)
    {
        const char* was = std::getenv("SHELL");
        had_ = was != nullptr;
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

// A shell that cannot be started says why: no command processor where it
// is named (not there, under something that is no directory, or not to be
// run), or another error with its number (a file that is no program).
TEST(CommandShell, AShellThatCannotStartSaysWhy)
{
    char pattern[] = "/tmp/qel-shell-XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "\x7f" "no program\n", 12), 12);
    close(fd);
    ASSERT_EQ(chmod(pattern, 0700), 0);
    struct Case {
        std::string shell;
        ShellOutcome outcome;
        int error;
    } cases[] = {
        {"/nonexistent/shell", ShellOutcome::NoCommandProcessor, ENOENT},
        {std::string(pattern) + "/sh", ShellOutcome::NoCommandProcessor, ENOTDIR},
        {"/tmp", ShellOutcome::NoCommandProcessor, EACCES},
        {pattern, ShellOutcome::OtherError, ENOEXEC},
        {"/bin/true", ShellOutcome::Ran, 0},
    };
    for (const Case& c : cases) {
        ShellVariable shell(c.shell.c_str());
        const ShellResult result = RunCommandShell();
        EXPECT_EQ(result.outcome, c.outcome) << c.shell;
        EXPECT_EQ(result.error, c.error) << c.shell;
    }
    unlink(pattern);
}

TEST(CommandShell, DefaultsToBinSh)
{
    ShellVariable unset(nullptr);
    EXPECT_EQ(CommandShellPath(), "/bin/sh");
    ShellVariable empty("");
    EXPECT_EQ(CommandShellPath(), "/bin/sh");
}

} // namespace
} // namespace qel
