#pragma once
// The bank's investments: the list of an empire's investments, buying
// Galactic Treasury Bonds or another empire's bonds, and offering bonds of
// one's own.
#include <cstdint>

#include "economy/economy_context.h"
#include "empire/empire.h"
#include "empire/empire_table.h"

namespace qel {

class OutputStream;

inline constexpr std::int64_t kTreasuryBondPrice = 8'500;
inline constexpr std::int64_t kTreasuryBondValue = 10'000;

// Turns until Treasury Bonds mature at the bank's rate: half the steps that
// 8,500,000 needs to grow past 9,999,999 by the rate spread over a turn
// period (at most 200 steps), but at least 5.
int TreasuryBondTerm(int turnsPerInterval, int interestRate);

// Whether an offer of bonds is allowed: the price must not be too low for
// what the bond pays after its turns and hours.
bool BondOfferAllowed(std::int64_t price, std::int64_t payoff, int turns, int hours);

// The bank's S: every investment the empire holds.
void ListInvestments(const Empire& empire, OutputStream& out);
// The bank's I: Treasury Bonds or the bonds another empire offers.
void MakeInvestment(Empire& empire, EmpireTable& empires, const BankTerms& terms, OutputStream& out);
// The bank's B: the investments menu (or MakeInvestment when empire bonds
// are switched off).
void Investments(Empire& empire, EmpireTable& empires, const BankTerms& terms, OutputStream& out);
// Sets up, changes or withdraws the empire's own bond offer.
void ConfigureBonds(Empire& empire, OutputStream& out);

} // namespace qel
