/*
 * Gathers the galaxy's rate and interval with the system's bank name, copied into its own string.
 */
#include "economy/economy_context.h"

#include "storage/galaxy/system_record.h"

namespace qel {

BankTerms BankTermsOf(const GalaxyRecord& galaxy, const SystemRecord& system)
{
    return BankTerms{galaxy.interestRate, std::string(system.BankName()), galaxy.turnsPerInterval};
}

} // namespace qel
