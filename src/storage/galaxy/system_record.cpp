/*
 * Converts the system record between its struct and its stored bytes through one field table, and
 * keeps the single copy this run works with. System hands out a reference to that copy, so changes
 * made through it are what SaveSystemRecord later stores, and another LoadSystemRecord discards
 * them.
 */
#include "storage/galaxy/system_record.h"

#include "storage/galaxy/galaxy_files.h"
#include "storage/record_bytes.h"
#include "storage/record_file.h"

namespace qel {

namespace L = SystemLayout;

void SystemRecord::SetDefaults()
{
    *this = SystemRecord{};
    setUpStamp = Now();
    saveStamp = setUpStamp;
}

bool SystemRecord::IsValid() const
{
    // No upper bound: a game set up today must be playable.
    return setUpStamp > kEarliestStamp && saveStamp > kEarliestStamp && reserved296 >= 0 &&
           reserved296 <= 5;
}

namespace {

// Encode and Decode both walk this table, so a field that moves or changes width must be changed
// here and in SystemLayout together.
constexpr auto kFields = RecordFields<SystemRecord>(
    Field<&SystemRecord::sysopName>(L::kSysopName, 64),
    Field<&SystemRecord::bbsName>(L::kBbsName, 64),
    Field<&SystemRecord::reserved128>(L::kReserved128, 80),
    Field<&SystemRecord::bankName>(L::kBankName, 80),
    Field<&SystemRecord::setUpStamp>(L::kSetUpStamp, 4),
    Field<&SystemRecord::saveStamp>(L::kSaveStamp, 4),
    Field<&SystemRecord::reserved296>(L::kReserved296, 4),
    Field<&SystemRecord::galaxyCheck>(L::kGalaxyCheck, SecurityCheck::kSize));
// A gap, an overlap or a wrong width stops the build: bankName, for example, ends at 208 + 80 =
// 288, just where setUpStamp begins.
static_assert(FieldsTileRecord(kFields, L::kRecordSize));

} // namespace

void SystemRecord::Encode(std::uint8_t* out) const { EncodeFields(*this, out, kFields); }

void SystemRecord::Decode(const std::uint8_t* in) { DecodeFields(*this, in, kFields); }

SystemRecord::Bytes SystemRecord::Encoded() const
{
    Bytes bytes{};
    Encode(bytes.data());
    return bytes;
}

std::string_view SystemRecord::SysopName() const { return FieldText(sysopName); }
std::string_view SystemRecord::BbsName() const { return FieldText(bbsName); }
std::string_view SystemRecord::BankName() const { return FieldText(bankName); }
void SystemRecord::SetSysopName(std::string_view text) { SetFieldText(sysopName, text); }
void SystemRecord::SetBbsName(std::string_view text) { SetFieldText(bbsName, text); }
void SystemRecord::SetBankName(std::string_view text) { SetFieldText(bankName, text); }

namespace {

struct LoadedSystem {
    SystemRecord record;
    bool loaded = false;
};

LoadedSystem& Loaded()
{
    static LoadedSystem system;
    return system;
}

} // namespace

SystemRecord& System()
{
    if (!Loaded().loaded)
        (void)LoadSystemRecord();
    return Loaded().record;
}

bool LoadSystemRecord()
{
    RecoverGalaxyFiles();
    LoadedSystem& system = Loaded();
    // Set before the read, so that a failed load counts too: System then keeps the defaults
    // instead of trying again on each call.
    system.loaded = true;
    SystemRecord::Bytes bytes{};
    RecordFile file;
    // Open creates a missing file, so on a first run it is the read of the empty file that fails
    // and leads to the defaults.
    bool read = file.Open(kSystemFile, SystemRecord::kRecordSize) && file.Read(0, bytes.data());
    file.Close();
    if (read)
        system.record.Decode(bytes.data());
    else
        system.record.SetDefaults();
    // Replaces whatever name the file held, and fills the one that the defaults leave empty.
    system.record.SetBankName(kBankName);
    return read;
}

bool SaveSystemRecord()
{
    const SystemRecord& record = System();
    if (!record.IsValid())
        return false;
    SystemRecord::Bytes bytes = record.Encoded();
    return ReplaceFileDurably(FileImage{kSystemFile, {bytes.begin(), bytes.end()}});
}

} // namespace qel
