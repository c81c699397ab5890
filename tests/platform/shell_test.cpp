#include "platform/shell.h"

#include <cerrno>
#include <cstdio>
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

// The program waits for the shell to end: what the shell does last is done
// when it returns, whatever the shell's exit status (3 here), and an EINTR
// left in errno makes it wait no longer or shorter.
TEST(CommandShell, WaitsForTheShellToEnd)
{
    char dir[] = "/tmp/qel-shell-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string script = std::string(dir) + "/shell";
    const std::string marker = std::string(dir) + "/done";
    {
        std::FILE* file = std::fopen(script.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fprintf(file, "#!/bin/sh\nsleep 0.2\n: > %s\nexit 3\n", marker.c_str());
        std::fclose(file);
    }
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    ShellVariable shell(script.c_str());
    errno = EINTR;
    const ShellResult result = RunCommandShell();
    const bool done = access(marker.c_str(), F_OK) == 0;
    unlink(marker.c_str());
    unlink(script.c_str());
    rmdir(dir);
    EXPECT_EQ(result.outcome, ShellOutcome::Ran);
    EXPECT_TRUE(done) << "RunCommandShell returned before the shell ended";
}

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
    // The two helpers nest: this one is destroyed first and puts back the unset state, then the
    // other restores the original value.
    ShellVariable empty("");
    EXPECT_EQ(CommandShellPath(), "/bin/sh");
}

} // namespace
} // namespace qel
