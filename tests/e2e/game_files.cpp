/*
 * Works on a game directory from the test process in two ways. Editing the game and counting
 * stream objects go through the program's own storage code, which needs the working directory and
 * the error sink switched for the duration; both are process-wide, so such calls must not overlap.
 * Reading the stored game instead loads raw bytes by path and checks them itself, from system
 * record to galaxy to empires. The survival check combines these: it clears the lock, runs the
 * real program once, then inspects its texts, the sealed records and the streams, stopping at the
 * first failure.
 */
#include "game_files.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

#include "covert/covert_events.h"
#include "economy/bank_investment.h"
#include "empire/empire.h"
#include "galaxy/galaxy.h"
#include "messages/message_classes.h"
#include "platform/error_sink.h"
#include "run_qel.h"
#include "storage/data_file.h"
#include "storage/galaxy/galaxy_files.h"
#include "storage/galaxy/system_record.h"
#include "storage/security_check.h"
#include "storage/stream_record.h"
#include "trading/trading_fleet.h"

namespace qel::test {

HeldNodeLock::HeldNodeLock(const std::string& path, const std::string& text)
{
    // O_CLOEXEC keeps the descriptor out of programs the test starts; an inherited copy would keep
    // the lock alive after this object closed its own.
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // LOCK_NB makes a lock already held elsewhere a test failure at once instead of a hang.
    if (fd_ < 0 || write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        flock(fd_, LOCK_EX | LOCK_NB) != 0)
        ADD_FAILURE() << "could not hold " << path;
}

HeldNodeLock::~HeldNodeLock()
{
    // Closing the descriptor releases the flock; the file itself stays on disk.
    if (fd_ >= 0)
        close(fd_);
}


namespace {

namespace fs = std::filesystem;

// Works in a game directory for as long as it lives; what the file layers
// report meanwhile is collected.
class InGameDirectory {
public:
    explicit InGameDirectory(const std::string& directory) : previous_(fs::current_path())
    {
        fs::current_path(directory);
        // The sink captures this object's address, so the object can be neither copied nor moved,
        // and the destructor must clear the sink before the list goes away.
        SetErrorSink([this](std::string_view problem) { problems.emplace_back(problem); });
    }
    ~InGameDirectory()
    {
        SetErrorSink(nullptr);
        // The error_code overload keeps a vanished directory from throwing out of the destructor.
        std::error_code ignored;
        fs::current_path(previous_, ignored);
    }
    InGameDirectory(const InGameDirectory&) = delete;
    InGameDirectory& operator=(const InGameDirectory&) = delete;

    std::vector<std::string> problems;

private:
    fs::path previous_;
};

std::string ReadText(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, so callers see a missing log as one
    // without complaints and a missing record file as too short.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Texts with which the game says that it did not trust what it found.
const char* const kDistrust[] = {
    "tampered", "corrupt", "Resetting EMPIRE", "security check failed", "header corrupted",
    "has not been reset",
};

} // namespace

void CopyGame(const std::string& from, const std::string& to)
{
    // Without this, files only the old copy had would survive, and the copy would fail on names
    // already there.
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

::testing::AssertionResult EditGame(const std::string& directory,
                                    const std::function<void(GalaxyRecord&, EmpireTable&)>& edit)
{
    InGameDirectory in(directory);
    if (!LoadSystemRecord() || OpenGalaxy() <= 0)
        return ::testing::AssertionFailure() << "the game did not open";
    edit(Galaxy(), Empires());
    // The result is kept rather than returned at once, so the galaxy is closed whether or not the
    // save worked.
    const bool saved = SaveGalaxy();
    CloseAllGalaxyOpens();
    if (!saved || !in.problems.empty())
        return ::testing::AssertionFailure() << "the game was not saved: "
                                             << (in.problems.empty() ? "" : in.problems.front());
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AgeGame(const std::string& directory, int days)
{
    return EditGame(directory, [days](GalaxyRecord& galaxy, EmpireTable&) {
        // A day is 86,400 seconds, so 2 days take 172,800 from both stamps.
        galaxy.lastDailyMaintenance -= days * 86'400;
        galaxy.lastHourlyMaintenance -= days * 86'400;
    });
}

::testing::AssertionResult GameSurvived(const std::string& directory)
{
    std::error_code ignored;
    fs::remove(directory + "/InUse.VX", ignored);
    QelRun list = RunQel(directory, {"Userlist"});
    if (list.exitCode != 0)
        return ::testing::AssertionFailure() << "the user list ended with " << list.exitCode << "\n"
                                             << list.output;
    // Read after the user list has run, so that complaints made by that run are found too.
    const std::string log = ReadText(directory + "/SYSOP.LOG");
    const std::string news = ReadText(directory + "/NEWS/NEWS0.MSG");
    const std::string* const places[] = {&log, &news, &list.output};
    for (const char* text : kDistrust) {
        for (const std::string* where : places)
            if (where->find(text) != std::string::npos)
                return ::testing::AssertionFailure() << "\"" << text << "\" after the crash:\n" << *where;
    }
    // The old lock was removed before the run, so one found here is the run's own.
    if (fs::exists(directory + "/InUse.VX"))
        return ::testing::AssertionFailure() << "the user list left its lock behind";
    if (!ReadStoredGame(directory))
        return ::testing::AssertionFailure() << "the stored galaxy does not unseal";
    for (const char* stream : kGameStreams) {
        std::vector<std::string> problems;
        (void)StoredObjects(directory, stream, problems);
        if (!problems.empty())
            return ::testing::AssertionFailure() << stream << ": " << problems.front();
    }
    return ::testing::AssertionSuccess();
}

bool SaveUnderWay(const std::string& directory)
{
    // With an error code, a "Data" directory that cannot be opened gives an empty loop and the
    // answer false.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory + "/Data", error)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".new") || name.ends_with(".$$$") || name.ends_with(".CMT"))
            return true;
    }
    return false;
}

std::optional<StoredGame> ReadStoredGame(const std::string& directory)
{
    const std::string system = ReadText(directory + "/" + kSystemFile);
    std::string galaxyBytes = ReadText(directory + "/" + kGalaxyFile);
    std::string empireBytes = ReadText(directory + "/" + kEmpireFile);
    // Sizes are checked first because the decoding below works on bare pointers; longer files are
    // accepted and the excess is ignored.
    if (system.size() < SystemRecord::kRecordSize || galaxyBytes.size() < GalaxyRecord::kRecordSize ||
        empireBytes.size() < 25 * Empire::kRecordSize)
        return std::nullopt;
    SystemRecord systemRecord;
    systemRecord.Decode(reinterpret_cast<const std::uint8_t*>(system.data()));
    auto* galaxyData = reinterpret_cast<std::uint8_t*>(galaxyBytes.data());
    // Verify is given the writable buffer and Decode reads that same buffer afterwards, so this
    // order must stay.
    if (!SecurityCheck::Verify({galaxyData, GalaxyRecord::kRecordSize}, systemRecord.galaxyCheck))
        return std::nullopt;
    StoredGame game;
    game.galaxy.Decode(galaxyData);
    for (std::size_t slot = 0; slot < game.empires.size(); ++slot) {
        auto* data = reinterpret_cast<std::uint8_t*>(empireBytes.data()) + slot * Empire::kRecordSize;
        // The expected check comes from the galaxy record, which is why that one is verified and
        // decoded before any empire.
        if (!SecurityCheck::Verify({data, Empire::kRecordSize}, game.galaxy.empireChecks[slot]))
            return std::nullopt;
        game.empires[slot].Decode(data);
    }
    return game;
}

std::int64_t StoredGame::Progress(int slot) const
{
    const Empire& empire = empires[static_cast<std::size_t>(slot)];
    // Year 3 at step 5 gives 3 * 22 + 5 = 71. The year is widened before multiplying; the slot is
    // not range-checked and must be 0 to 24.
    return std::int64_t{empire.year} * 22 + empire.turnStep;
}

int StoredObjects(const std::string& directory, const std::string& baseName, std::vector<std::string>& problems)
{
    RegisterMessageClasses();
    RegisterCovertEventClasses();
    RegisterBankClasses();
    RegisterTradingClasses();
    // Makes the relative base name resolve inside the game directory: "Data/Message" opens
    // "Data/Message.II" there.
    InGameDirectory in(directory);
    int count = 0;
    {
        // The inner scope destroys the file before the problems are copied out, so a report made
        // while closing is still included.
        DataFile file;
        if (file.Open(baseName + ".II", OpenMode::ReadCreate)) {
            std::vector<std::uint8_t> scratch;
            while (StreamRecord::ReadNext(file, scratch))
                ++count;
        }
    }
    problems.insert(problems.end(), in.problems.begin(), in.problems.end());
    return count;
}

std::string PlainNews(const std::string& news)
{
    std::string out;
    for (std::size_t i = 0; i < news.size(); ++i) {
        if (news[i] == '^' && i + 1 < news.size() && news[i + 1] == '\\') {
            // Together with the loop's own increment this skips four characters, the "^\" and the
            // two after it: "^\12Hi" becomes "Hi". A code cut off by the end of the text just ends
            // the loop, and a lone "^" is kept.
            i += 3;
            continue;
        }
        if (news[i] != '\r')
            out += news[i];
    }
    return out;
}

} // namespace qel::test
