/*
 * Moves the smugglers' weapon figures and the bank's interest rate on by one day. Both entry
 * points change the galaxy record in place and do not depend on each other; only the interest rate
 * is reported in the news, through ChangeRate.
 */
#include "maintenance/galaxy_drift.h"

#include "messages/news_stream.h"
#include "terminal/random.h"

namespace qel {

namespace {

constexpr std::int32_t kLowestPsionicBombPrice = 5'000'000;
constexpr int kHighestNuclearDivisor = 30;

// The rate is changed before the line is written, so the news quotes the new rate.
void ChangeRate(GalaxyRecord& galaxy, int by, std::string_view before, std::string_view after)
{
    galaxy.interestRate = static_cast<std::int16_t>(galaxy.interestRate + by);
    TheNews() << NormalColor << before << galaxy.interestRate << after << "\n";
}

} // namespace

void AdvanceIllegalWeapons(GalaxyRecord& galaxy)
{
    const int limit = galaxy.nuclearYieldLimit;
    // A limit of 300 still grows by 15 to 315, 301 grows by 5 to 306, and 401 by 2 to 403.
    const int growth = limit > 400 ? 2 : limit > 300 ? 5 : 15;
    galaxy.nuclearYieldLimit = static_cast<std::int16_t>(limit + growth);
    if (galaxy.nuclearDivisor < kHighestNuclearDivisor)
        ++galaxy.nuclearDivisor;
    // Dividing first keeps the intermediate value below the old price. From 8,000,000 the price
    // goes to 6,000,000, then to 4,500,000, which the floor lifts to 5,000,000.
    galaxy.psionicBombPrice = galaxy.psionicBombPrice / 20 * 15;
    if (galaxy.psionicBombPrice < kLowestPsionicBombPrice)
        galaxy.psionicBombPrice = kLowestPsionicBombPrice;
}

// Between 3 and 10 each draw is made only if the one before it failed, so the real chances are 1/8
// for -2, 7/40 for -1 and 7/30 for +1; in the remaining 7/15 of cases the rate stays and no news
// is written.
void MoveInterestRate(GalaxyRecord& galaxy)
{
    if (galaxy.interestRate <= 2)
        ChangeRate(galaxy, 2, "Interest rates go up to ", "% as the galaxy's economy booms!");
    else if (galaxy.interestRate >= 11)
        ChangeRate(galaxy, -3, "Interest rates fall sharply to ", "% as pirate raids increase!");
    else if (Rnd(8) == 0)
        ChangeRate(galaxy, -2, "The galaxy's interest rates fall to ", "% in response to a weakening economy.");
    else if (Rnd(5) == 0)
        ChangeRate(galaxy, -1, "Bank interest rates fall slightly to ", "%.");
    else if (Rnd(3) == 0)
        ChangeRate(galaxy, 1, "Bank interest rates rise to ", "%.");
}

} // namespace qel
