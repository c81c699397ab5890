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

void SystemRecord::Encode(std::uint8_t* out) const
{
    PutText(out, L::kSysopName, sysopName);
    PutText(out, L::kBbsName, bbsName);
    PutBytes(out, L::kReserved128, reserved128);
    PutText(out, L::kBankName, bankName);
    PutI32(out, L::kSetUpStamp, setUpStamp);
    PutI32(out, L::kSaveStamp, saveStamp);
    PutI32(out, L::kReserved296, reserved296);
    galaxyCheck.Encode(out + L::kGalaxyCheck);
}

void SystemRecord::Decode(const std::uint8_t* in)
{
    GetText(in, L::kSysopName, sysopName);
    GetText(in, L::kBbsName, bbsName);
    GetBytes(in, L::kReserved128, reserved128);
    GetText(in, L::kBankName, bankName);
    setUpStamp = GetI32(in, L::kSetUpStamp);
    saveStamp = GetI32(in, L::kSaveStamp);
    reserved296 = GetI32(in, L::kReserved296);
    galaxyCheck = SecurityCheck::Decode(in + L::kGalaxyCheck);
}

SystemRecord::Bytes SystemRecord::Encoded() const
{
    Bytes bytes{};
    Encode(bytes.data());
    return bytes;
}

static_assert(L::kGalaxyCheck + SecurityCheck::kSize == L::kRecordSize);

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
    system.loaded = true;
    SystemRecord::Bytes bytes{};
    RecordFile file;
    bool read = file.Open(kSystemFile, SystemRecord::kRecordSize) && file.Read(0, bytes.data());
    file.Close();
    if (read)
        system.record.Decode(bytes.data());
    else
        system.record.SetDefaults();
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
