/*
 * Runs the daily lottery and hands out the three master titles. DrawWinningTicket gives a ticket
 * number that PayLottery later traces to an empire; the draw must come first, because the payment
 * sets the tickets sold to 0. ChooseMasters only reads the empires, while AwardMasters writes the
 * titles into the galaxy record, so a caller has to fetch yesterday's with MastersOf before they
 * are overwritten. Rewards change the empires and the galaxy's fund, and are told in the news.
 */
#include "maintenance/day_masters.h"

#include <array>

#include "config/resource.h"
#include "config/settings.h"
#include "diplomacy/treaty_words.h"
#include "messages/news_stream.h"
#include "terminal/random.h"

namespace qel {

namespace {

constexpr std::int64_t kJackpotBase = 3'000'000;
constexpr std::int64_t kJackpotPerTicket = 11'000;
constexpr int kWeaponsMasterPactPlanets = 500;
constexpr ColorPair kWhite{15};
constexpr ColorPair kLightCyan{11};

// One title's contest: the figure compared, the bar it starts from and the member of DayMasters
// that takes the winner's slot. This lets ChooseMasters run one loop for all the titles.
struct MasterRace {
    std::int64_t (*measure)(const Empire&);
    std::int64_t bar;
    int DayMasters::*title;
};

const std::array<MasterRace, 3> kRaces = {{
    {[](const Empire& e) { return std::int64_t{e.score}; }, 10'000, &DayMasters::solar},
    {[](const Empire& e) { return std::int64_t{e.TotalPlanets()}; }, 300, &DayMasters::planet},
    {[](const Empire& e) { return std::int64_t{e.NetWorth()}; }, 50'000, &DayMasters::weapons},
}};

Empire& At(EmpireTable& empires, int slot) { return empires[static_cast<std::size_t>(slot)]; }

// The whole prize goes to one place. The bank takes it while it is below the limit, even if the
// prize is larger than the room left; with bank and cash both at the limit nothing is added.
void PayJackpot(Empire& winner, std::int64_t prize)
{
    if (winner.bank.Value() < Money::kLimit)
        winner.bank += prize;
    else if (winner.money.Value() < Money::kLimit)
        winner.money += prize;
}

void NameInWhite(NewsStream& news, const Empire& empire)
{
    news << NormalColor << kWhite;
    news.PutUntranslated(empire.Name());
    news << NormalColor;
}

std::int64_t Points(Setting points) { return Resource(points).AsInt(); }

void AwardSolarMaster(GalaxyRecord& galaxy, Empire& master, bool again)
{
    // A negative fund would turn the bonus into a charge, so it counts as empty.
    if (galaxy.coordinatorFund < 0)
        galaxy.coordinatorFund = 0;
    master.masterPoints = static_cast<std::int32_t>(master.masterPoints + Points(Setting::PointsSolarMaster));
    // The bonus is worked out before the fund shrinks. A fund of 5,000 pays 50,000 and then loses
    // a hundredth, 50, leaving 4,950; a fund below 100 loses nothing, as the division gives 0.
    const std::int64_t bonus = std::int64_t{galaxy.coordinatorFund} * 10;
    NewsStream& news = TheNews();
    NameInWhite(news, master);
    news << " has been " << (again ? "once again " : "") << "chosen today's Solar Master, and has received a "
         << kLightCyan << bonus << NormalColor << " credit bonus!\n";
    master.money += bonus;
    galaxy.coordinatorFund -= galaxy.coordinatorFund / 100;
}

void AwardPlanetMaster(Empire& master, bool again)
{
    master.masterPoints = static_cast<std::int32_t>(master.masterPoints + Points(Setting::PointsPlanetMaster));
    NewsStream& news = TheNews();
    NameInWhite(news, master);
    news << (again ? " is still the" : " has been chosen today's") << " Planet Master!\n";
}

// A Weapons Master of more than 500 planets may not lend forces: every
// treaty of it that lends soldiers or cruisers becomes neutrality on both
// sides, for the days the master's side had left. True when one was turned.
bool DropDefensePacts(EmpireTable& empires, int masterSlot)
{
    Empire& master = At(empires, masterSlot);
    // Exactly 500 planets still keeps the pacts.
    if (master.TotalPlanets() <= kWeaponsMasterPactPlanets)
        return false;
    const auto self = static_cast<std::size_t>(masterSlot);
    bool turned = false;
    for (int slot = 0; slot < kEmpireSlots; ++slot) {
        std::uint32_t& mine = master.treaties[static_cast<std::size_t>(slot)];
        if (slot == masterSlot || !TreatyLendsForces(mine))
            continue;
        // The days are read before the master's treaty is rewritten, because the other side's
        // treaty gets the same count in place of its own.
        const std::uint32_t days = mine & kTreatyTimeMask;
        mine = AsNeutrality(mine, days);
        std::uint32_t& theirs = At(empires, slot).treaties[self];
        theirs = AsNeutrality(theirs, days);
        turned = true;
    }
    return turned;
}

void AwardWeaponsMaster(EmpireTable& empires, int slot, bool again)
{
    Empire& master = At(empires, slot);
    master.masterPoints = static_cast<std::int32_t>(master.masterPoints + Points(Setting::PointsWeaponsMaster));
    NewsStream& news = TheNews();
    if (!again) {
        news << NormalColor;
        news.PutUntranslated(master.Name());
        news << " has been chosen the new Weapons Master";
    }
    // Called between the two halves of the news line, whose ending depends on the result. A master
    // who keeps the title gets the points and loses pacts just the same, but without news.
    const bool turned = DropDefensePacts(empires, slot);
    if (!again)
        news << (turned ? ", and lost some defense pacts" : "") << "!\n";
}

} // namespace

DayMasters MastersOf(const GalaxyRecord& galaxy)
{
    return DayMasters{galaxy.solarMaster, galaxy.planetMaster, galaxy.weaponsMaster};
}

std::int32_t DrawWinningTicket(GalaxyRecord& galaxy)
{
    // The winner field names today's winner only, so that yesterday's is
    // not greeted again.
    galaxy.lotteryWinner = -1;
    // With nothing sold there is no ticket to draw, and -1 tells PayLottery to pay no one.
    if (galaxy.lotteryTicketsSold <= 0) {
        galaxy.lotteryTicketsSold = 0;
        return -1;
    }
    return Rnd(galaxy.lotteryTicketsSold);
}

void PayLottery(GalaxyRecord& galaxy, EmpireTable& empires, std::int32_t winningTicket)
{
    // With 100 tickets sold the prize is 100 * 11,000 + 3,000,000 = 4,100,000.
    const std::int64_t prize = std::int64_t{galaxy.lotteryTicketsSold} * kJackpotPerTicket + kJackpotBase;
    for (Empire& empire : empires) {
        if (!empire.InUse())
            continue;
        if (winningTicket >= 0) {
            // Tickets count from 0. With holdings of 3, 0 and 5 and winning ticket 4, the first
            // empire leaves 1, the second leaves it at 1, and the third wins, as 5 is more than 1.
            // If fewer tickets are held than were sold, the number can run past the last holder
            // and nobody is paid.
            if (empire.lotteryTickets > winningTicket) {
                galaxy.lotteryWinner = empire.empireNumber;
                galaxy.lotteryPrize = static_cast<std::int32_t>(prize);
                PayJackpot(empire, prize);
                // Rules out a second winner while the loop goes on to clear the remaining empires'
                // tickets.
                winningTicket = -1;
            } else {
                winningTicket -= empire.lotteryTickets;
            }
        }
        empire.lotteryTickets = 0;
    }
    galaxy.lotteryTicketsSold = 0;
}

DayMasters ChooseMasters(const EmpireTable& empires)
{
    DayMasters masters;
    for (const MasterRace& race : kRaces) {
        std::int64_t bar = race.bar;
        for (int slot = 0; slot < kEmpireSlots; ++slot) {
            const Empire& empire = empires[static_cast<std::size_t>(slot)];
            if (!empire.InUse())
                continue;
            const std::int64_t measure = race.measure(empire);
            // For planets, starting at 300: an empire of 500 beats 450, takes the title and sets
            // the bar to 500. One of 600 reaches that bar but not 750, so the title falls vacant
            // and the bar becomes 600. One of 950 then beats 900 and takes it. An empire equal to
            // the bar also vacates the title.
            if (measure > bar * 3 / 2)
                masters.*race.title = slot;
            else if (measure >= bar)
                masters.*race.title = -1;
            // Raised only after both comparisons, which need the bar as the earlier empires left
            // it.
            if (measure >= bar)
                bar = measure;
        }
    }
    return masters;
}

// The day's masters are already chosen when this runs, so no reward paid here can change who holds
// a title. One empire may hold several titles and is rewarded for each.
void AwardMasters(GalaxyRecord& galaxy, EmpireTable& empires, DayMasters today, DayMasters yesterday)
{
    galaxy.solarMaster = static_cast<std::int16_t>(today.solar);
    galaxy.planetMaster = static_cast<std::int16_t>(today.planet);
    galaxy.weaponsMaster = static_cast<std::int16_t>(today.weapons);
    if (today.solar >= 0)
        AwardSolarMaster(galaxy, At(empires, today.solar), today.solar == yesterday.solar);
    if (today.planet >= 0)
        AwardPlanetMaster(At(empires, today.planet), today.planet == yesterday.planet);
    if (today.weapons >= 0)
        AwardWeaponsMaster(empires, today.weapons, today.weapons == yesterday.weapons);
}

} // namespace qel
