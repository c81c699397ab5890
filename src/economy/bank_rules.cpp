/*
 * Works out what the bank may lend, take in and pay out, and books the result in an empire's money
 * and bank balance. One signed balance serves for both sides: savings above 0, a loan below 0. The
 * Apply functions cut an order to what the empire can do at that moment and then move the money;
 * ApplyLoan takes its ceiling from CreditAvailable and leaves the booking to BookLoan.
 * BankInterest is separate from orders and changes the balance alone.
 */
#include "economy/bank_rules.h"

#include <algorithm>

#include "empire/wide_math.h"

namespace qel {

namespace {

constexpr Wide kMoneyLimit = Money::kLimit;

struct CreditWeight {
    int type;
    Wide perPlanet;
};

constexpr CreditWeight kPlanetCredit[] = {
    {kTourism, 230}, {kOre, 500},        {kFood, 500},  {kSupply, 400},        {kEducation, 230},
    {kGovernment, 330}, {kResearch, 50}, {kUrban, 230}, {kAntipollution, 1100},
};

} // namespace

std::int64_t CreditLimit(const Empire& e)
{
    Wide limit = Wide{e.year} * 35 + Wide{e.soldiers} * 3 + Wide{e.fighters} * 8 + Wide{e.defenseStations} * 10 +
                 Wide{e.heavyCruisers} * 10 + Wide{e.carriers} * 13 + e.food / 31;
    for (const CreditWeight& weight : kPlanetCredit)
        limit += Wide{e.Count(weight.type)} * weight.perPlanet;
    return limit + 150'000;
}

std::int64_t CreditAvailable(const Empire& e, std::int32_t rate)
{
    // Savings raise the credit and a loan, being negative, lowers it; the result can be 0 or less,
    // which ApplyLoan treats as no credit.
    const Wide available = CreditLimit(e) + e.bank.Value();
    // A debt below minus the money limit would be stored as 0: the loan and
    // its charge must stay within it.
    const Wide room = Div(Mul(kMoneyLimit + std::min<Wide>(e.bank.Value(), 0), 100), 100 + std::max(rate, 0));
    return std::min(available, room);
}

bool RewardsEnvironmentalist(const Empire& e)
{
    // With 500 planets, 10 of them petroleum, the left side is 580, so 6 antipollution planets
    // (600) qualify and 5 do not.
    return Wide{e.TotalPlanets()} + Wide{e.Count(kPetroleum)} * 8 < Wide{e.Count(kAntipollution)} * 100;
}

LoanTerms TermsOfLoan(std::int64_t amount, std::int32_t rate)
{
    // Dividing first drops the remainder: 150 credits at 10 per cent show a charge of 10, book 15
    // and ask 21 a year.
    return LoanTerms{amount / 100 * rate, Wide{rate} * amount / 100, amount / 70 * rate + 1};
}

std::int64_t BookLoan(Empire& e, std::int64_t amount, std::int32_t rate)
{
    const Wide money = e.money.Value();
    const bool cut = money > 0 && money + amount > kMoneyLimit;
    // Whatever would not fit below the money limit is not lent: it would be
    // lost on arrival but still owed.
    const Wide lent = cut ? kMoneyLimit - money : amount;
    const LoanTerms terms = TermsOfLoan(lent, rate);
    e.bank -= lent + terms.bookedCharge;
    e.money += lent;
    if (!cut)
        e.loanPayment = Clamp32(Wide{e.loanPayment} + terms.yearlyPayment);
    return lent;
}

std::int64_t MostDeposit(const Empire& e)
{
    Wide most = std::max<Wide>(e.money.Value(), 0);
    // Paying back a debt needs no such bound, as money added to a negative balance stays below the
    // limit.
    if (e.bank.Value() >= 0)
        most = std::min(most, kMoneyLimit - e.bank.Value());
    return most;
}

std::int64_t WithdrawalThatFits(const Empire& e, std::int64_t amount)
{
    return std::max<Wide>(std::min(amount, kMoneyLimit - e.money.Value()), 0);
}

std::int64_t ApplyDeposit(Empire& e, BankOrder order)
{
    const std::int64_t amount = std::clamp<std::int64_t>(order.amount, 0, MostDeposit(e));
    e.money -= amount;
    e.bank += amount;
    return amount;
}

Withdrawal ApplyWithdrawal(Empire& e, BankOrder order)
{
    const std::int64_t wanted = std::clamp<std::int64_t>(order.amount, 0, std::max<std::int64_t>(e.bank.Value(), 0));
    const std::int64_t paid = WithdrawalThatFits(e, wanted);
    e.bank -= paid;
    e.money += paid;
    return {wanted, paid};
}

LoanOutcome ApplyLoan(Empire& e, BankOrder order, std::int32_t rate)
{
    if (order.amount <= 0)
        return {};
    const std::int64_t amount = std::min(order.amount, CreditAvailable(e, rate));
    if (amount <= 0)
        return {0, true, false};
    const Wide money = e.money.Value();
    // Worked out before BookLoan, which changes the money this depends on.
    const bool cut = money > 0 && money + amount > kMoneyLimit;
    return {BookLoan(e, amount, rate), false, cut};
}

void BankInterest(Empire& e, std::int32_t rate)
{
    const Wide bank = e.bank.Value();
    // The division comes first, so a debt under 100 does not grow; 10,000 owed at 5 per cent grows
    // by 500.
    if (bank >= -500'000'000 && bank < 0)
        e.bank += bank / 100 * rate;
    const Wide savings = e.bank.Value();
    if (savings > 0 && savings <= 1'000'000'000)
        e.bank += savings / 500 * rate;
}

} // namespace qel
