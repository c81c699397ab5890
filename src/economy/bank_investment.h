#pragma once
// A bank investment: Galactic Treasury Bonds or an empire's bonds, held as
// a delayed object of the class "EventBank" in "Data/Event" until it
// matures and pays its value into the owner's bank.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "empire/empire_table.h"
#include "storage/delayed_event.h"
#include "terminal/date_time.h"

namespace qel {

inline constexpr const char* kEventFile = kDelayedEventFile;
inline constexpr const char* kBankEventClassName = "EventBank";
inline constexpr const char* kTreasuryBondsName = "Galactic Treasury Bonds";

// A delayed event that pays the owner when it fires; the delayed-event
// sweep fires it once its fire time has passed and its owner's year has
// reached maturity.
class EventBank final : public Event {
public:
    // The stored fields: the delayed-event part (owner and three times),
    // then the investment's own.
    static constexpr std::int32_t kStoredSize = 104;
    // Records written with four bytes more still read.
    static constexpr std::int32_t kCapacity = 108;
    static constexpr std::size_t kNameBytes = 78;

    // A blank object (owner -1, no amount, no name, no issuer), times from
    // the start of this run.
    EventBank() = default;
    EventBank(int owner, std::string_view name, std::int64_t amount, int maturityYear, int issuer);

    std::string_view ClassName() const override { return kBankEventClassName; }
    std::int32_t DataSize() const override { return kStoredSize; }
    std::int32_t DataCapacity() const override { return kCapacity; }
    // Spent, or its owner left the game; investments do not expire.
    std::int16_t IsObsolete() const override;
    // Uses the open galaxy's empires for the issuer's count of bonds.
    void RemoveEmpire(std::int16_t empire) override;
    void EncodeData(std::span<std::uint8_t> out) const override;
    void DecodeData(std::span<const std::uint8_t> in) override;
    // Against the open galaxy's empires and its inflation setting.
    bool IsDue(DateTime now) const override;
    std::unique_ptr<Event> Fire() override;

    void RemoveEmpireFrom(EmpireTable& empires, int empire);
    // The fire time has come and the owner's year has reached maturity.
    bool IsDue(const EmpireTable& empires, DateTime now) const;
    // Pays the investment out (reports to the owner and the issuer); a
    // re-investment of what the owner's bank could not take, or nothing.
    std::unique_ptr<EventBank> Fire(EmpireTable& empires, bool inflation);

    std::string_view Name() const;
    void SetName(std::string_view name);

    std::int32_t amount = 0;
    std::int32_t reserved = 0;
    std::array<char, kNameBytes> investmentName{};
    std::int16_t maturityYear = 0;
    std::int16_t issuer = -1;
};

// Makes "EventBank" known to the stream readers; safe to call again.
void RegisterBankClasses();

// Adds the investment to "Data/Event" as a delayed event (ScheduleEvent).
bool ScheduleInvestment(const EventBank& investment);

// The investments of `owner` in "Data/Event", in file order.
std::vector<EventBank> InvestmentsOf(int owner);

} // namespace qel
