#pragma once
// A remote caller for the real qel binary: a pseudo-terminal pair whose
// slave the program opens as its serial line (through "Serial.Device"),
// while the test types and reads on the master side. The program's own
// standard output (the local console, headless) is collected as well.
#include <string>
#include <vector>

namespace qel::test {

class PtyCaller {
public:
    // How the caller reaches the program: the pseudo-terminal's slave named
    // by "Serial.Device", the slave as the program's standard input and
    // output, or one end of a socket pair as descriptor kSocketDescriptor.
    enum class Wiring { SerialDevice, StandardIo, Socket };
    static constexpr int kSocketDescriptor = 7;

    explicit PtyCaller(Wiring wiring = Wiring::SerialDevice);
    ~PtyCaller();
    PtyCaller(const PtyCaller&) = delete;
    PtyCaller& operator=(const PtyCaller&) = delete;

    bool Ready() const { return master_ >= 0; }
    // The slave's path, for "Serial.Device".
    const std::string& Device() const { return device_; }

    // A file-size limit (RLIMIT_FSIZE) for the program, set before it
    // starts; 0 leaves the limit as it is.
    void LimitFileSize(long long bytes) { fileSizeLimit_ = bytes; }
    // The program's standard output goes to this file (created or emptied)
    // instead of Local(), which then collects standard error alone. Not for
    // Wiring::StandardIo, where standard output is the line.
    void StandardOutputTo(const std::string& path) { standardOutput_ = path; }

    // Runs qel under another program (a tracer): `launcher` comes first on
    // the command line, qel and its arguments after it.
    void RunUnder(std::vector<std::string> launcher) { launcher_ = std::move(launcher); }

    // Starts qel in `directory` with the arguments.
    bool Start(const std::string& directory, const std::vector<std::string>& arguments);

    // Types bytes on the line.
    void Type(const std::string& bytes);
    // Reads what the program sent until `text` has arrived or the time is
    // up; true when it arrived. Everything read so far is in Seen().
    bool WaitFor(const std::string& text, int timeoutMs = 10000);
    const std::string& Seen() const { return seen_; }
    // Waits for `text` to arrive after the place where the last Next found
    // its text, comparing what the caller reads (colour sequences left
    // out); true when it arrived.
    bool Next(const std::string& text, int timeoutMs = 10000);
    // The same for whichever of `texts` arrives first: its index, or -1
    // when none came in time.
    int NextOf(const std::vector<std::string>& texts, int timeoutMs = 10000);
    // Where in the text the caller reads (colour sequences left out) the
    // last Next or NextOf found its text end.
    std::size_t NextFrom() const { return nextFrom_; }
    // A socket line with the smallest buffers the system allows, so that a
    // caller who stops reading holds the program's writes after a few KiB.
    void ShrinkSocketBuffers();
    // From now on the caller reads nothing of the line (the program's own
    // output is still collected): a client that stopped reading.
    void StopReading() { reading_ = false; }
    // Hangs up: the master side goes away.
    void HangUp();
    // Sends the program a signal.
    void Signal(int number);

    // Waits for the program to end and gives its exit code (-1 when it had
    // to be killed after the time-out). Reads the line and the local output
    // meanwhile.
    int Wait(int timeoutMs = 20000);
    // Reads what the program sends for `ms`, so that it never blocks on a
    // full line meanwhile.
    void Drain(int ms);
    // Kills the program with SIGKILL at once, as a crash or a power cut
    // would end it, and reaps it.
    void Kill();
    const std::string& Local() const { return local_; }
    // The program's process id while it runs; -1 before and after.
    int Pid() const { return pid_; }

private:
    void Pump(int timeoutMs);

    Wiring wiring_;
    int master_ = -1;
    int slave_ = -1;
    int localPipe_ = -1;
    int pid_ = -1;
    std::string device_;
    std::string seen_;
    std::string local_;
    std::size_t nextFrom_ = 0;
    long long fileSizeLimit_ = 0;
    bool reading_ = true;
    std::string standardOutput_;
    std::vector<std::string> launcher_;
};

} // namespace qel::test
