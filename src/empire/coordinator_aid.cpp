/*
 * Pays an empire its share of the Coordinator's fund once its year has reached nextAidYear, then
 * sets the next due year.
 */
#include "empire/coordinator_aid.h"

#include "empire/wide_math.h"

namespace qel {

namespace {

// Young empires get a smaller share of the fund.
Wide AidDivisor(int year)
{
    if (year > 0) {
        return 100;
    }
    return year >= -25 ? 300 : 400;
}

} // namespace

std::int64_t CoordinatorAid(Empire& empire, GalaxyEconomy& galaxy)
{
    if (empire.year < empire.nextAidYear) {
        return 0;
    }
    const Wide aid = AtLeastZero(galaxy.coordinatorFund / AidDivisor(empire.year));
    // The fund is in thousands: at year 5 a fund of 50000 gives up 500, paid as 500000 credits.
    const Wide credits = aid * 1000;
    empire.money += credits;
    galaxy.coordinatorFund = Clamp32(galaxy.coordinatorFund - aid);
    empire.nextAidYear = static_cast<std::int16_t>(
        std::clamp<Wide>(Wide{empire.year} + galaxy.turnsPerInterval, -32768, 32767));
    return credits;
}

} // namespace qel
