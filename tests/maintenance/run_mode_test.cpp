// The "Maintenance" run mode of the real program, on a game made by its
// unattended reset and set back by a day.
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "empire/empire_table.h"
#include "maintenance_fixture.h"
#include "platform/clock.h"

namespace qel {
namespace {

// An exit code of -1 stands for a program that could not be started through a pipe, ran out of
// time or was ended by a signal.
struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// The program in the current directory with no standard input; killed
// when it has not finished within 30 seconds.
ProgramRun RunProgram(std::vector<std::string> arguments)
{
    ProgramRun run;
    int fds[2];
    if (pipe(fds) != 0)
        return run;
    const pid_t pid = fork();
    if (pid == 0) {
        // Reading from /dev/null ends at once, so a program that asks for input cannot wait for
        // the terminal of the tests.
        dup2(open("/dev/null", O_RDONLY), 0);
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        // The argument list points into these strings, which therefore have to stay alive and
        // unchanged until execv.
        std::string binary = QEL_BINARY;
        std::vector<char*> argv{binary.data()};
        for (std::string& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // This is reached only when execv fails. _exit leaves out the exit handlers and buffered
        // output that the child copied from the test process.
        _exit(127);
    }
    // The pipe reports its end only once every writing end is closed, the parent's own included.
    close(fds[1]);
    char buffer[4096];
    pollfd ready{fds[0], POLLIN, 0};
    bool timedOut = false;
    for (;;) {
        // The end of the program wakes poll as well; read then returns 0 and the loop ends.
        if (poll(&ready, 1, 30'000) <= 0) {
            timedOut = true;
            break;
        }
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    // The kill has to come before waitpid, which would otherwise wait for a hanging program.
    if (timedOut)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (timedOut)
        return run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(MaintenanceRunMode, TheNextDaysTurnsAreHandedOut)
{
    test::TempGame game;
    // The program started below is another process and goes by the machine's clock, so the test
    // has to use it too.
    SetClock(nullptr);
    CaptureStartTime();
    const ProgramRun reset = RunProgram({"Reset", "-Reset.Defaults"});
    ASSERT_EQ(reset.exitCode, 0) << reset.output;

    // Yesterday's game: an empire that used its turns, maintained yesterday.
    test::TempGame::ForgetGalaxy();
    // The reset wrote the galaxy in its own process, so it is read from the file here.
    ASSERT_EQ(OpenGalaxy(), 1);
    Empire& played = test::Settle(Empires(), 0, "Dark Star");
    played.turnsUsedToday = Galaxy().turnsPerInterval;
    Galaxy().lastDailyMaintenance = Today() - kSecondsPerDay;
    Galaxy().lastHourlyMaintenance = Today() - kSecondsPerDay;
    // The changes must be in the file, and the galaxy released, before the program opens it.
    CloseGalaxy();

    const ProgramRun maintenance = RunProgram({"Maintenance"});
    EXPECT_EQ(maintenance.exitCode, 0) << maintenance.output;
    const std::size_t announced = maintenance.output.find("Running system maintenance:");
    EXPECT_NE(announced, std::string::npos) << maintenance.output;
    EXPECT_GT(maintenance.output.find("Running daily maintenance..."), announced) << maintenance.output;
    EXPECT_FALSE(game.Exists("InUse.VX"));

    CaptureStartTime();
    test::TempGame::ForgetGalaxy();
    ASSERT_EQ(OpenGalaxy(), 1) << "the galaxy loads without a tamper report";
    EXPECT_EQ(Empires()[0].Name(), "Dark Star");
    EXPECT_EQ(Empires()[0].turnsUsedToday, 0);
    // One second more than the stamp set above: leaving that stamp in place would not pass.
    EXPECT_GE(Galaxy().lastDailyMaintenance, Today() - kSecondsPerDay + 1);
    CloseGalaxy();
    // The reset's news was written as today's and has moved on by one day.
    EXPECT_NE(game.Read("NEWS/NEWS1.MSG").find("The game was reset."), std::string::npos);
    EXPECT_TRUE(game.Exists("Backup/Galaxy.II"));
    EXPECT_EQ(game.Read("SYSOP.LOG").find("corrupt"), std::string::npos) << game.Read("SYSOP.LOG");

    // A second run the same day finds nothing left to do.
    const ProgramRun again = RunProgram({"maintenance"});
    // The mode's name is taken in small letters too, and having nothing to do is no failure.
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.output.find("Running daily maintenance..."), std::string::npos) << again.output;
}

} // namespace
} // namespace qel
