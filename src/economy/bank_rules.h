#pragma once
// The bank's arithmetic: the credit limit, the terms of a loan, the limits
// of deposits and withdrawals and the yearly interest.
#include <cstdint>

#include "empire/empire.h"

namespace qel {

// What the bank lends an empire in all, from its year, forces, food and
// planets.
std::int64_t CreditLimit(const Empire& empire);
// The limit less the loan already taken; a new loan is at most this, and
// never so much that the debt with its charge would pass the money limit.
std::int64_t CreditAvailable(const Empire& empire, std::int32_t rate);

// Environmentalists (many antipollution planets) are told they have a
// better rating.
bool RewardsEnvironmentalist(const Empire& empire);

struct LoanTerms {
    std::int64_t shownCharge = 0;   // amount / 100 x rate, as the ruler is told
    std::int64_t bookedCharge = 0;  // rate x amount / 100, as the bank books it
    std::int64_t yearlyPayment = 0; // amount / 70 x rate + 1
};
LoanTerms TermsOfLoan(std::int64_t amount, std::int32_t rate);

// Pays out a loan of `amount` (no more than the money limit lets the
// empire hold) and books it with its charge; the yearly payment is
// demanded only when the whole amount was paid out. What was paid out.
std::int64_t BookLoan(Empire& empire, std::int64_t amount, std::int32_t rate);

// The most that can be deposited (or paid back, with a loan).
std::int64_t MostDeposit(const Empire& empire);
// How much of a withdrawal of `amount` fits below the money limit.
std::int64_t WithdrawalThatFits(const Empire& empire, std::int64_t amount);

// What the ruler answered at the bank. The parts that apply it hold it to
// the empire as it stands when they run: in a shared game another node may
// have taken money or forces while the ruler was answering.
struct BankOrder {
    std::int64_t amount = 0;
};

// Deposits (or pays back) the amount, held to MostDeposit now; what moved.
std::int64_t ApplyDeposit(Empire& empire, BankOrder order);

struct Withdrawal {
    std::int64_t wanted = 0; // the amount held to the bank now
    std::int64_t paid = 0;   // what the money limit let through
};
Withdrawal ApplyWithdrawal(Empire& empire, BankOrder order);

struct LoanOutcome {
    std::int64_t lent = 0;
    bool overdrawn = false; // no credit left now: nothing lent
    bool cut = false;       // the money limit let only part through
};
// Lends the amount, held to CreditAvailable now, and books it.
LoanOutcome ApplyLoan(Empire& empire, BankOrder order, std::int32_t rate);

// Turn step 1: a loan of up to 500,000,000 grows by the rate per cent,
// savings of up to 1,000,000,000 by a fifth of it.
void BankInterest(Empire& empire, std::int32_t rate);

} // namespace qel
