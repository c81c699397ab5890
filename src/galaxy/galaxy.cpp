#include "galaxy/galaxy.h"

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "empire/empire_table.h"
#include "messages/news_stream.h"
#include "military/pirate_creation.h"
#include "military/pirate_team.h"
#include "screens/empire_search.h"
#include "storage/galaxy/galaxy_files.h"
#include "storage/galaxy/system_record.h"
#include "storage/record_file.h"
#include "terminal/visit_log.h"
#include "terminal/system_log.h"

namespace qel {

namespace {

// The plain records as last loaded or saved.
std::vector<std::uint8_t>& StoredImage()
{
    static std::vector<std::uint8_t> image;
    return image;
}

std::function<void()>& ClosedHook()
{
    static std::function<void()> hook;
    return hook;
}

void Log(std::string_view text) { TheSystemLog() << NowText() << text << '\n'; }

void News(std::string_view text) { TheNews() << NowText() << text << '\n'; }

// The length of a data file, or 0 when it cannot be opened.
std::int64_t StoredLength(const char* path)
{
    RecordFile file;
    if (!file.Open(path, 1))
        return 0;
    std::int64_t length = file.Length();
    return length > 0 ? length : 0;
}

// `count` records of `size` bytes from the start of the file.
bool ReadStored(const char* path, std::int64_t size, int count, std::vector<std::uint8_t>& out)
{
    out.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(count), 0);
    RecordFile file;
    return file.Open(path, static_cast<std::int32_t>(size)) && file.Read(0, out.data(), count);
}

// Unverified: the record failed its check but has no name, so no game is
// set up and it is taken as it is.
enum class GalaxyLoad { NotRead, Read, Unverified, Tampered };

// Step 1: the galaxy record, verified against the check the system record
// keeps. A file longer than the record is read only as far as the record.
GalaxyLoad LoadGalaxyRecord(GalaxyRecord& galaxy)
{
    galaxy.SetDefaults();
    const std::int64_t length = StoredLength(kGalaxyFile);
    if (length <= 0)
        return GalaxyLoad::NotRead;
    const std::int64_t size = std::min<std::int64_t>(length, GalaxyRecord::kRecordSize);
    std::vector<std::uint8_t> stored;
    if (!ReadStored(kGalaxyFile, size, 1, stored))
        return GalaxyLoad::NotRead;
    const bool verified = SecurityCheck::Verify(stored, System().galaxyCheck);
    GalaxyRecord::Bytes bytes = galaxy.Encoded();
    std::copy(stored.begin(), stored.end(), bytes.begin());
    galaxy.Decode(bytes.data());
    if (verified)
        return GalaxyLoad::Read;
    if (!galaxy.IsNamed())
        return GalaxyLoad::Unverified;
    News(": It appears that the data files for this game have been tampered with.");
    galaxy.SetDefaults();
    Log(":  Game data files corrupt!");
    return GalaxyLoad::Tampered;
}

void ResetAllEmpires(const GalaxyRecord& galaxy)
{
    for (int slot = 0; slot < kEmpireSlots; ++slot)
        Empires()[static_cast<std::size_t>(slot)].Reset(slot, ResetSettingsOf(galaxy));
}

[[noreturn]] void NewerEmpireFile()
{
    Log(":  FATAL ERROR!  Empire file format has changed!  This version of QEL cannot handle "
        "files created by newer versions!");
    // Nothing of this run may be saved over the newer files.
    GalaxyOpens() = 0;
    System().saveStamp = 0;
    NoteVisitEnd("data files of a newer version");
    std::exit(kExitNewerEmpireFile);
}

// Whether a record that fails its check is reset. A named galaxy enforces
// the checks. An unnamed one does not, as long as its own record verified:
// after that failed, the checks it holds may be noise (a damaged record can
// unseal to anything, an empty name included), and records unsealed under
// noise are noise too, names that fill their fields and all.
bool EnforcesChecks(GalaxyLoad load, const GalaxyRecord& galaxy)
{
    return galaxy.IsNamed() || load == GalaxyLoad::Unverified;
}

// One stored empire record of `size` bytes (the start of a slot) into its
// slot; a record that fails an enforced check resets the slot.
void LoadEmpire(int slot, std::span<std::uint8_t> stored, const GalaxyRecord& galaxy, bool enforce)
{
    Empire& empire = Empires()[static_cast<std::size_t>(slot)];
    const bool verified = SecurityCheck::Verify(stored, galaxy.empireChecks[static_cast<std::size_t>(slot)]);
    Empire::Bytes bytes = empire.Encoded();
    std::copy(stored.begin(), stored.end(), bytes.begin());
    empire.Decode(bytes.data());
    if (!verified && enforce) {
        if (empire.InUse() && galaxy.IsNamed()) {
            News(":  It appears that the data files for " + std::string(empire.Name()) +
                 " have been tampered with!");
            Log(": Resetting EMPIRE " + std::to_string(slot) + "!");
        }
        empire.Reset(slot, ResetSettingsOf(galaxy));
    }
    empire.localOnly = static_cast<std::int16_t>(empire.localOnly | galaxy.localOnlyFlags);
}

// Step 2: the empire records, at the size the file was written with.
void LoadEmpires(GalaxyLoad load, const GalaxyRecord& galaxy)
{
    const std::int64_t size = StoredLength(kEmpireFile) / kEmpireSlots;
    if (size > static_cast<std::int64_t>(Empire::kRecordSize))
        NewerEmpireFile();
    if (size > 0 && size < static_cast<std::int64_t>(Empire::kRecordSize))
        Log(":  NOTICE!  Empire file format has changed.  QEL is assuming you have recently "
            "installed a newer version.");
    std::vector<std::uint8_t> stored;
    // After a tampered galaxy record there is no check left to trust the
    // empire records by, so none is taken in.
    if (load == GalaxyLoad::NotRead || load == GalaxyLoad::Tampered || size <= 0 ||
        !ReadStored(kEmpireFile, size, kEmpireSlots, stored)) {
        ResetAllEmpires(galaxy);
        return;
    }
    const auto step = static_cast<std::size_t>(size);
    for (int slot = 0; slot < kEmpireSlots; ++slot)
        LoadEmpire(slot, std::span<std::uint8_t>(stored.data() + step * static_cast<std::size_t>(slot), step),
                   galaxy, EnforcesChecks(load, galaxy));
}

void ResetAllPirates()
{
    for (PirateTeam& team : PirateTeams())
        ResetPirateTeam(team);
}

// A team whose record failed its check. Nothing of the damaged bytes (a
// garbled name) survives. Team 1 is reset from what it held before; when
// that leaves it unnamed, the next entry into the galaxy creates all nine
// afresh. Any other team is numbered and named again at once: the chooser
// and the spy report list only named teams, and a team's caps grow with
// its number, so a team left at number 0 would never come back.
// Teams 2-9 are renamed once every record is in, so that the new name
// shares no word with a team loaded after it.
void ResetDamagedPirates(const std::vector<int>& damaged)
{
    for (int k : damaged) {
        ResetPirateTeam(k);
        if (k > 1)
            Pirate(k).SetName("");
    }
    for (int k : damaged) {
        if (k == 1)
            continue;
        const std::string name = RenewPirateTeam(k);
        Log(": Resetting PIRATE TEAM " + std::to_string(k) + " as " + name + "!");
    }
}

// Step 3: the pirate teams.
void LoadPirates(GalaxyLoad load, const GalaxyRecord& galaxy)
{
    const std::int64_t size = StoredLength(kPirateFile) / kPirateTeams;
    std::vector<std::uint8_t> stored;
    if (load == GalaxyLoad::NotRead || load == GalaxyLoad::Tampered || size <= 0 ||
        size > static_cast<std::int64_t>(PirateTeam::kRecordSize) ||
        !ReadStored(kPirateFile, size, kPirateTeams, stored)) {
        ResetAllPirates();
        return;
    }
    const auto step = static_cast<std::size_t>(size);
    std::vector<int> damaged;
    for (std::size_t k = 0; k < static_cast<std::size_t>(kPirateTeams); ++k) {
        PirateTeam& team = PirateTeams()[k];
        std::span<std::uint8_t> record(stored.data() + step * k, step);
        if (!SecurityCheck::Verify(record, galaxy.pirateChecks[k]) && EnforcesChecks(load, galaxy)) {
            damaged.push_back(static_cast<int>(k) + 1);
            continue;
        }
        PirateTeam::Bytes bytes = team.Encoded();
        std::copy(record.begin(), record.end(), bytes.begin());
        team.Decode(bytes.data());
    }
    ResetDamagedPirates(damaged);
}

// The galaxy, empire and pirate records as plain bytes, end to end.
std::vector<std::uint8_t> PlainImage(const GalaxyRecord& galaxy)
{
    std::vector<std::uint8_t> image;
    GalaxyRecord::Bytes record = galaxy.Encoded();
    image.insert(image.end(), record.begin(), record.end());
    for (const Empire& empire : Empires()) {
        Empire::Bytes bytes = empire.Encoded();
        image.insert(image.end(), bytes.begin(), bytes.end());
    }
    for (const PirateTeam& team : PirateTeams()) {
        PirateTeam::Bytes bytes = team.Encoded();
        image.insert(image.end(), bytes.begin(), bytes.end());
    }
    return image;
}

int LoadGalaxy()
{
    GalaxyRecord& galaxy = Galaxy();
    const GalaxyLoad load = LoadGalaxyRecord(galaxy);
    LoadEmpires(load, galaxy);
    LoadPirates(load, galaxy);
    StoredImage() = PlainImage(galaxy);
    // A galaxy record that failed its check leaves nothing verified in
    // memory; saving it would write a blank game over the files the sysop
    // restores from Backup. The galaxy stays closed and the files as they are.
    return load == GalaxyLoad::Read || load == GalaxyLoad::Unverified ? 1 : 0;
}

std::vector<std::uint8_t> Joined(std::span<const std::uint8_t> a) { return {a.begin(), a.end()}; }

} // namespace

int OpenGalaxy()
{
    int& opens = GalaxyOpens();
    if (opens > 0)
        return ++opens;
    opens = 1;
    RecoverGalaxyFiles();
    opens = LoadGalaxy();
    return opens;
}

void CloseGalaxy()
{
    int& opens = GalaxyOpens();
    if (opens == 0)
        return;
    if (--opens > 0)
        return;
    (void)SaveGalaxy();
    if (ClosedHook())
        ClosedHook()();
}

void CloseGalaxyUnsaved()
{
    int& opens = GalaxyOpens();
    if (opens == 0)
        return;
    if (--opens == 0 && ClosedHook())
        ClosedHook()();
}

void CloseAllGalaxyOpens()
{
    while (IsGalaxyOpen())
        CloseGalaxy();
}

bool SaveGalaxy()
{
    GalaxyRecord& galaxy = Galaxy();
    SystemRecord& system = System();
    const GalaxyRecord before = galaxy;
    const SecurityCheck systemBefore = system.galaxyCheck;

    // The records' plain bytes, kept as they are encoded, become the
    // stored image once the files are in.
    std::vector<std::uint8_t> records;
    records.reserve(Empire::kRecordSize * kEmpireSlots + PirateTeam::kRecordSize * kPirateTeams);
    std::vector<std::uint8_t> empires;
    empires.reserve(Empire::kRecordSize * kEmpireSlots);
    for (std::size_t slot = 0; slot < Empires().size(); ++slot) {
        Empire::Bytes bytes = Empires()[slot].Encoded();
        records.insert(records.end(), bytes.begin(), bytes.end());
        galaxy.empireChecks[slot] = SecurityCheck::Seal(bytes);
        empires.insert(empires.end(), bytes.begin(), bytes.end());
    }
    std::vector<std::uint8_t> pirates;
    pirates.reserve(PirateTeam::kRecordSize * kPirateTeams);
    for (std::size_t k = 0; k < PirateTeams().size(); ++k) {
        PirateTeam::Bytes bytes = PirateTeams()[k].Encoded();
        records.insert(records.end(), bytes.begin(), bytes.end());
        galaxy.pirateChecks[k] = SecurityCheck::Seal(bytes);
        pirates.insert(pirates.end(), bytes.begin(), bytes.end());
    }
    GalaxyRecord::Bytes sealedGalaxy = galaxy.Encoded();
    std::vector<std::uint8_t> plain(sealedGalaxy.begin(), sealedGalaxy.end());
    plain.insert(plain.end(), records.begin(), records.end());
    system.galaxyCheck = SecurityCheck::Seal(sealedGalaxy);

    std::vector<FileImage> images;
    if (system.IsValid())
        images.push_back(FileImage{kSystemFile, Joined(system.Encoded())});
    images.push_back(FileImage{kGalaxyFile, Joined(sealedGalaxy)});
    images.push_back(FileImage{kEmpireFile, std::move(empires)});
    images.push_back(FileImage{kPirateFile, std::move(pirates)});
    if (CommitGalaxyFiles(images)) {
        StoredImage() = std::move(plain);
        return true;
    }
    // The files are as they were, so the checks in memory must be too: the
    // system record is also saved on its own at exit.
    galaxy = before;
    system.galaxyCheck = systemBefore;
    return false;
}

bool GalaxyChangedSinceStored()
{
    return IsGalaxyOpen() && PlainImage(Galaxy()) != StoredImage();
}

void ReloadGalaxy()
{
    if (!IsGalaxyOpen())
        return;
    // A galaxy that no longer loads stays open on what it loaded: closing
    // it here would leave the opens of the callers above unmatched. The
    // system record's load has finished any interrupted save already.
    (void)LoadGalaxy();
}

void SetGalaxyClosedHook(std::function<void()> hook) { ClosedHook() = std::move(hook); }

int FindEmpireByPlayer(int player)
{
    const bool opened = OpenGalaxy() > 0;
    const int slot = FindByPlayer(Empires(), player);
    if (opened)
        CloseGalaxy();
    return slot;
}

namespace {

EmpireSet ReadGalaxySet(EmpireSet (*read)(std::span<const Empire>))
{
    if (OpenGalaxy() == 0)
        return EmpireSet{};
    const EmpireSet set = read(Empires());
    CloseGalaxy();
    return set;
}

} // namespace

EmpireSet OccupiedEmpires()
{
    return ReadGalaxySet([](std::span<const Empire> empires) { return OccupiedEmpires(empires); });
}

EmpireSet ProtectedEmpires()
{
    return ReadGalaxySet([](std::span<const Empire> empires) { return ProtectedEmpires(empires); });
}

} // namespace qel
