#pragma once
// Helpers for tests that work on real files: a scratch game directory that
// the test runs in, a capture of what the file layers report, byte access to
// files and fixtures, and a clock at a plausible moment.
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>
#include <sys/resource.h>

#include "platform/clock.h"
#include "platform/error_sink.h"
#include "terminal/date_time.h"

namespace qel::testing {

using Bytes = std::vector<std::uint8_t>;

// 15 March 2024 10:00, counted as local seconds.
inline constexpr std::int64_t kTestMoment = 1'710'496'800;

// Lowers the file-size limit for as long as it lives, with SIGXFSZ ignored
// as the program ignores it, so that a write past the limit fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uintmax_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// Runs the test in a fresh directory with "Data" and "NEWS"; the old working
// directory comes back and the scratch directory goes at the end. The clock
// stands at kTestMoment and the start time is taken from it.
class ScratchDirectory {
public:
    ScratchDirectory() : clock_(kTestMoment)
    {
        previous_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "qel-storage-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        path_ = made != nullptr ? made : pattern;
        std::filesystem::current_path(path_);
        std::filesystem::create_directory("Data");
        std::filesystem::create_directory("NEWS");
        SetClock(&clock_);
        CaptureStartTime();
    }
    ~ScratchDirectory()
    {
        SetClock(nullptr);
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    ManualClock& Clock() { return clock_; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
    ManualClock clock_;
};

// Collects the texts the file layers report while it lives.
class ProblemLog {
public:
    ProblemLog()
    {
        SetErrorSink([this](std::string_view message) { messages.emplace_back(message); });
    }
    ~ProblemLog() { SetErrorSink(nullptr); }
    ProblemLog(const ProblemLog&) = delete;
    ProblemLog& operator=(const ProblemLog&) = delete;

    bool Contains(std::string_view text) const
    {
        for (const std::string& message : messages)
            if (message == text)
                return true;
        return false;
    }

    std::vector<std::string> messages;
};

inline Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string FixturePath(std::string_view name)
{
    return std::string(QEL_FIXTURES) + "/storage/" + std::string(name);
}

inline void CopyFixture(std::string_view name, const std::string& to)
{
    std::filesystem::copy_file(FixturePath(name), to, std::filesystem::copy_options::overwrite_existing);
}

} // namespace qel::testing
