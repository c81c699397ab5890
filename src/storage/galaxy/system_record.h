#pragma once
// The system record, the only record of "Data/System.II" (324 bytes, stored
// plain): who runs the game, when it was set up and last saved, and the
// check block of the galaxy record as last saved, which chains the galaxy's
// sealed files to this one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "storage/security_check.h"
#include "terminal/date_time.h"

namespace qel {

inline constexpr const char* kSystemFile = "Data/System.II";
inline constexpr const char* kBankName = "First Intergalactic Bank of The Quelmoor";

namespace SystemLayout {
inline constexpr std::size_t kSysopName = 0;
inline constexpr std::size_t kBbsName = 64;
inline constexpr std::size_t kReserved128 = 128;
inline constexpr std::size_t kBankName = 208;
inline constexpr std::size_t kSetUpStamp = 288;
inline constexpr std::size_t kSaveStamp = 292;
inline constexpr std::size_t kReserved296 = 296;
inline constexpr std::size_t kGalaxyCheck = 300;
inline constexpr std::size_t kRecordSize = 324;
} // namespace SystemLayout

struct SystemRecord {
    static constexpr std::size_t kRecordSize = SystemLayout::kRecordSize;
    using Bytes = std::array<std::uint8_t, kRecordSize>;
    // Stamps at or before this moment (late 1979) are not plausible.
    static constexpr DateTime kEarliestStamp = 315'000'000;

    // Names empty, both stamps the current moment, empty galaxy check.
    void SetDefaults();
    // Both stamps plausible and the reserved word within 0-5. A zero save
    // stamp is never valid: that is how a run keeps the record from being
    // written back.
    bool IsValid() const;

    void Encode(std::uint8_t* out) const;
    void Decode(const std::uint8_t* in);
    Bytes Encoded() const;

    std::string_view SysopName() const;
    std::string_view BbsName() const;
    std::string_view BankName() const;
    // At most 63 characters.
    void SetSysopName(std::string_view text);
    void SetBbsName(std::string_view text);
    void SetBankName(std::string_view text);

    friend bool operator==(const SystemRecord&, const SystemRecord&) = default;

    std::array<char, 64> sysopName{};
    std::array<char, 64> bbsName{};
    std::array<std::uint8_t, 80> reserved128{};
    std::array<char, 80> bankName{};
    DateTime setUpStamp = 0;
    DateTime saveStamp = 0;
    std::int32_t reserved296 = 0;
    SecurityCheck galaxyCheck;
};

// The record of this run, loaded on first use.
SystemRecord& System();

// Reads "Data/System.II" (defaults when it cannot be read) and sets the bank
// name. Runs first of anything that reads the game's files, so it also
// finishes or undoes a galaxy save that a crash interrupted. True when the
// record was read.
bool LoadSystemRecord();
// Writes the record when it is valid; true when it was written.
bool SaveSystemRecord();

} // namespace qel
