#pragma once
// The galactic bank: a visit with deposits, withdrawals, loans and their
// repayment (turn step 10, and from the bills, the food market and the
// spending and operations menus).
#include "economy/economy_context.h"
#include "empire/empire.h"

namespace qel {

class OutputStream;

// The visit, repeated until the ruler quits.
void VisitBank(Empire& empire, const BankTerms& terms, OutputStream& out);

// Turn step 10: the visit.
void BankStep(Empire& empire, const BankTerms& terms, OutputStream& out);

} // namespace qel
