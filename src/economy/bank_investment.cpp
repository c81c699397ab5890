/*
 * Keeps an investment as a stored event, pays it out when it fires and lists those of one owner.
 * Firing credits the holder first, then collects from the issuer, and takes back what the issuer
 * did not pay; a sum that found no room is returned as a new investment. An owner of -1 or an
 * amount of 0 marks the object as spent. The overloads that take an EmpireTable do the work, and
 * the virtual ones pass in the open galaxy's.
 */
#include "economy/bank_investment.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "economy/bond_payment.h"
#include "messages/report_out.h"
#include "storage/record_bytes.h"
#include "storage/galaxy/galaxy_state.h"
#include "storage/stream_file.h"
#include "storage/type_registry.h"

namespace qel {

namespace {

// After the delayed-event fields (owner and the three times).
namespace Layout {
constexpr std::size_t kAmount = Event::kEventSize;
constexpr std::size_t kReserved = 18;
constexpr std::size_t kName = 22;
constexpr std::size_t kMaturityYear = 100;
constexpr std::size_t kIssuer = 102;
constexpr std::size_t kEnd = 104;
} // namespace Layout
// The asserts pin the stored layout: 14 bytes of event fields, 4 + 4 for amount and reserved, 78
// for the name and 2 + 2 for year and issuer make 104. Moving a field would misread records
// already stored.
static_assert(Layout::kAmount == 14);
static_assert(Layout::kEnd == EventBank::kStoredSize);
static_assert(Layout::kName + EventBank::kNameBytes == Layout::kMaturityYear);

// A bank cannot hold more than this; the rest of a payment goes to cash.
constexpr std::int64_t kLimit = Money::kLimit;
constexpr DateTime kDayLater = 24;  // hours before a re-investment pays

// Gives null for -1, the mark of no owner or no issuer, so callers test the pointer instead of the
// number.
Empire* SlotOf(EmpireTable& empires, int slot)
{
    if (slot < 0 || slot >= kEmpireSlots)
        return nullptr;
    return &empires[static_cast<std::size_t>(slot)];
}

// Moves what the owner's bank and purse can take; the part credited.
std::int64_t Deposit(Empire& owner, std::int64_t amount)
{
    const std::int64_t bank = owner.bank.Value();
    // The plain case: the whole sum fits and leaves the balance between 1 and the limit.
    if (bank <= kLimit - 1 && amount + bank >= 1 && amount + bank <= kLimit) {
        owner.bank += amount;
        return amount;
    }
    // A full bank (or one deep in debt) takes the sum in steps, and what
    // is left goes to cash as far as it fits.
    std::int64_t rest = amount;
    // A step is taken only while more than its size is left. With 25,000,000 paid into a debt of
    // 100,000,000, the large step runs twice and the small one 499 times, which leaves 10,000 for
    // cash.
    for (const std::int64_t step : {std::int64_t{10'000'000}, std::int64_t{10'000}}) {
        while (owner.bank.Value() < kLimit && rest > step) {
            const std::int64_t moved = std::min(step, kLimit - owner.bank.Value());
            owner.bank += moved;
            rest -= moved;
        }
    }
    const std::int64_t money = owner.money.Value();
    // Cash is used only if it ends above zero; otherwise the rest stays uncredited and Fire
    // re-invests it.
    if (money < kLimit && rest + money > 0) {
        const std::int64_t moved = std::min(rest, kLimit - money);
        owner.money += moved;
        rest -= moved;
    }
    return amount - rest;
}

// Takes back what an issuer failed to pay.
void TakeBack(Empire& owner, std::int64_t credited, std::int64_t shortfall)
{
    // If the bank holds less than was credited, as when part went to cash, the purse pays,
    // provided it covers the whole shortfall. Otherwise the bank pays and may go below zero.
    if (owner.bank.Value() < credited && owner.money.Value() >= shortfall)
        owner.money -= shortfall;
    else
        owner.bank -= shortfall;
}

} // namespace

EventBank::EventBank(int ownerSlot, std::string_view name, std::int64_t value, int maturity, int issuerSlot)
    : Event(ownerSlot)
{
    // Clamped before the cast, so a large value cannot wrap; a negative one becomes 0, which
    // IsObsolete counts as spent.
    amount = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kLimit));
    maturityYear = static_cast<std::int16_t>(std::clamp(maturity, -32'768, 32'767));
    issuer = static_cast<std::int16_t>(issuerSlot);
    SetName(name);
}

std::int16_t EventBank::IsObsolete() const { return amount <= 0 || owner == -1 ? 1 : 0; }

void EventBank::RemoveEmpire(std::int16_t empire) { RemoveEmpireFrom(Empires(), empire); }

void EventBank::RemoveEmpireFrom(EmpireTable& empires, int empire)
{
    // This block has to come first: it needs the issuer's slot, which the next one clears when the
    // same empire is both.
    if (empire == owner) {
        if (Empire* bonds = SlotOf(empires, issuer))
            bonds->bondsOutstanding = static_cast<std::int16_t>(std::max(0, bonds->bondsOutstanding - 1));
        owner = -1;
    }
    if (empire == issuer) {
        issuer = -1;
        amount = 0;
    }
}

bool EventBank::IsDue(DateTime now) const { return IsDue(Empires(), now); }

std::unique_ptr<Event> EventBank::Fire() { return Fire(Empires(), Galaxy().inflation != 0); }

bool EventBank::IsDue(const EmpireTable& empires, DateTime now) const
{
    // The owner is range-checked before it serves as an index below.
    if (!Event::IsDue(now) || owner < 0 || owner >= kEmpireSlots)
        return false;
    return empires[static_cast<std::size_t>(owner)].year >= maturityYear;
}

std::unique_ptr<EventBank> EventBank::Fire(EmpireTable& empires, bool inflation)
{
    Empire* holder = SlotOf(empires, owner);
    if (!holder)
        return nullptr;
    const bool crashed = amount <= 0;
    const std::int64_t credited = crashed ? 0 : Deposit(*holder, amount);
    const std::int64_t rest = std::max<std::int64_t>(0, std::int64_t{amount} - credited);
    std::int64_t paid = credited;
    Empire* bonds = SlotOf(empires, issuer);
    // Without an issuer slot the full credit stands; a slot no longer in use pays nothing. If 1000
    // was credited and 400 collected, TakeBack removes 600.
    if (bonds)
        paid = bonds->InUse() ? CollectBondPayment(*bonds, credited, inflation) : 0;

    ReportOut report(owner);
    report << "Your " << Name();
    if (crashed) {
        report << " have crashed!";
    } else if (paid < credited) {
        report << " have crashed, giving you only " << paid << " credits in the bank.";
        TakeBack(*holder, credited, credited - paid);
    } else {
        report << " have returned your investment, giving you " << credited << " credits in the bank.";
    }
    // The issuer's count drops only when nothing is left over, since a re-invested rest is still
    // one outstanding bond.
    if (rest <= 0) {
        if (bonds && bonds->InUse())
            bonds->bondsOutstanding = static_cast<std::int16_t>(std::max(0, bonds->bondsOutstanding - 1));
        report << "\n";
        return nullptr;
    }
    report << "  " << rest << " credits have been re-invested because your bank was full.\n";
    // The maturity year is carried over; once this investment was due that year has been reached,
    // so only the new delay holds the rest back.
    auto again = std::make_unique<EventBank>(owner, Name(), rest, maturityYear, issuer);
    again->SetDelay(0, kDayLater, 0);
    return again;
}

std::string_view EventBank::Name() const
{
    const char* begin = investmentName.data();
    // The search stops at the last byte, so the view stays inside the array even without a
    // terminator.
    return std::string_view(begin, static_cast<std::size_t>(std::find(begin, begin + kNameBytes - 1, '\0') - begin));
}

void EventBank::SetName(std::string_view name)
{
    // Clearing first removes the tail of a longer earlier name. At most 77 bytes are copied, so
    // the last one stays zero.
    investmentName.fill('\0');
    std::memcpy(investmentName.data(), name.data(), std::min(name.size(), kNameBytes - 1));
}

void EventBank::EncodeData(std::span<std::uint8_t> out) const
{
    Event::EncodeData(out);
    std::uint8_t* p = out.data();
    PutI32(p, Layout::kAmount, amount);
    // Stored as 0 whatever DecodeData read into reserved.
    PutI32(p, Layout::kReserved, 0);
    std::memcpy(p + Layout::kName, investmentName.data(), kNameBytes);
    PutI16(p, Layout::kMaturityYear, maturityYear);
    PutI16(p, Layout::kIssuer, issuer);
}

void EventBank::DecodeData(std::span<const std::uint8_t> in)
{
    Event::DecodeData(in);
    const std::uint8_t* p = in.data();
    amount = GetI32(p, Layout::kAmount);
    reserved = GetI32(p, Layout::kReserved);
    std::memcpy(investmentName.data(), p + Layout::kName, kNameBytes);
    // Stored bytes may lack a terminator, so one is set here.
    investmentName[kNameBytes - 1] = '\0';
    maturityYear = GetI16(p, Layout::kMaturityYear);
    issuer = GetI16(p, Layout::kIssuer);
}

void RegisterBankClasses()
{
    // A static local is initialised once, so later calls do not register the class again.
    static const bool registered =
        RegisterClass(kBankEventClassName, [] { return std::make_shared<EventBank>(); });
    (void)registered;
}

bool ScheduleInvestment(const EventBank& investment)
{
    RegisterBankClasses();
    return ScheduleEvent(investment);
}

std::vector<EventBank> InvestmentsOf(int owner)
{
    // The class has to be known before reading, or the stored investments could not be rebuilt as
    // EventBank objects.
    RegisterBankClasses();
    std::vector<EventBank> found;
    StreamFile sweep;
    sweep.Open(kEventFile);
    while (auto object = sweep.ReadNext()) {
        const auto* investment = dynamic_cast<const EventBank*>(object.get());
        if (investment && investment->owner == owner)
            found.push_back(*investment);
        // Each object read is written back, whatever its class or owner; the matches in found are
        // copies and outlive it.
        sweep.Write(*object);
    }
    (void)sweep.Close();
    return found;
}

} // namespace qel
