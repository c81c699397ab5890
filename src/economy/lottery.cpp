/*
 * Runs two lotteries: Pick-5, played and paid at once, and Super Daily tickets, which are only
 * counted here. A visit announces the stored winner, then offers Pick-5, then tickets, and ends
 * after the announcement when the money cannot cover a Pick-5 ticket. Pick-5 takes the stake,
 * reads the picks, draws against them and pays by the number of matches. Ticket sales keep two
 * running counts, the empire's and the galaxy's, and the galaxy's count also sets the jackpot.
 * Limits are worked out again when tickets are booked, so the maximum shown at the prompt is not
 * binding.
 */
#include "economy/lottery.h"

#include <algorithm>
#include <array>

#include "config/resource.h"
#include "config/settings.h"
#include "economy/amount_prompt.h"
#include "empire/report_text.h"
#include "storage/galaxy/galaxy_state.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"
#include "terminal/random.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr std::int64_t kJackpotBase = 3'000'000;
constexpr std::int64_t kJackpotPerTicket = 11'000;
// Must stay within 32,767, because ApplyTickets stores the galaxy's sold count in 16 bits.
constexpr std::int64_t kTicketsPerDraw = 32'000;
constexpr std::int64_t kTicketsPerEmpire = 2'000;
constexpr std::int64_t kTicketsUnderProtection = 100;
constexpr int kDigits = 5;
// Indexed by the number of matches, hence one entry more than there are digits: slot 0 is a draw
// without a match, and 3 matches pay 400,000.
constexpr std::array<std::int64_t, kDigits + 1> kPrizes{0, 500, 10'000, 400'000, 2'500'000, 10'000'000};

constexpr ColorPair kTitleColor{14};

using Digits = std::array<int, kDigits>;

bool LotteryOn() { return Resource(Setting::Lottery).AsBool(); }

// Only announces; no balance changes here. The range check must come before the winner's number is
// used as an index, and a number outside the table or an unused slot prints nothing.
void GreetWinner(const Empire& e, const GalaxyRecord& galaxy, const EmpireTable& empires, OutputStream& out)
{
    const int winner = galaxy.lotteryWinner;
    if (winner == e.empireNumber) {
        out << "\nYou've won the " << kTitleColor << "Super Daily Lottery" << NormalColor << "!!!\n";
        Highlight(out, galaxy.lotteryPrize) << " credits has been placed in your bank account.\n\n";
        return;
    }
    if (winner < 0 || winner >= kEmpireSlots)
        return;
    const Empire& other = empires[static_cast<std::size_t>(winner)];
    if (!other.InUse())
        return;
    Highlight(out << "\n", other.Name()) << " has won the Super Daily Lottery today!\n";
    Highlight(out << "(", galaxy.lotteryPrize) << " credits)\n";
}

// One pick: a digit key, or Enter (and a line that can give no more keys)
// for a random digit. Other keys are ignored.
int ReadPick(OutputStream& out)
{
    KeyInput& keys = Keys();
    for (;;) {
        const int key = keys.GetKey();
        // Stays -1 for an ignored key, so nothing is echoed and the loop reads again.
        int digit = -1;
        if (key >= '0' && key <= '9')
            digit = key - '0';
        else if (key == '\r' || (key == 0 && keys.Disabled()))
            digit = Rnd(10);
        if (digit >= 0) {
            out << InputColor << static_cast<char>('0' + digit) << NormalColor;
            return digit;
        }
    }
}

// The three frames shown where the computer's next digit will appear.
void Animate(OutputStream& out)
{
    struct Frame {
        char glyph;
        ColorPair color;
    };
    constexpr Frame kFrames[] = {{'\xFA', ColorPair{2}}, {'\xF9', ColorPair{10}}, {'\xFE', ColorPair{11}}};
    for (const Frame& frame : kFrames) {
        out << frame.color;
        out.PutUntranslated(std::string_view(&frame.glyph, 1));
        SendAndSleep(100);
        // Steps back over the glyph, so that the next frame, and finally the drawn digit, lands in
        // the same column.
        out.PutUntranslated("\b");
    }
}

// Draws the computer's digits against the picks; the number of matches.
int DrawAgainst(Digits picks, OutputStream& out)
{
    // Marks picks already matched, so one pick cannot count twice; position does not matter. Picks
    // 7 7 3 1 0 against a draw of 7 7 7 2 3 give 3 matches: the third 7 finds no free pick, while
    // the last 3 finds its own.
    std::array<bool, kDigits> used{};
    int matches = 0;
    for (int i = 0; i < kDigits; ++i) {
        Animate(out);
        const int digit = Rnd(10);
        bool match = false;
        for (int p = 0; p < kDigits && !match; ++p) {
            const auto at = static_cast<std::size_t>(p);
            if (!used[at] && picks[at] == digit) {
                used[at] = true;
                match = true;
            }
        }
        matches += match ? 1 : 0;
        out << ColorPair{match ? 15 : 13} << static_cast<char>('0' + digit) << NormalColor;
    }
    out << "\n";
    return matches;
}

// The prize goes into the bank as far as it fits; what the bank cannot
// take is paid in cash, as far as the money can take it.
void PayPrize(Empire& e, std::int64_t prize, OutputStream& out)
{
    out << "\n" << kTitleColor << "Congratulations!" << NormalColor << "\n";
    Highlight(out << "You have won ", prize) << " credits.\n";
    out << "The money will be placed in your bank account.\n\n";
    // Needs a positive prize, which PickFive ensures by returning early otherwise, as the clamp's
    // upper bound may not lie below 0. With room for 300,000 in the bank, a prize of 400,000
    // splits into 300,000 there and 100,000 in cash.
    const std::int64_t toBank = std::clamp<std::int64_t>(Money::kLimit - std::int64_t{e.bank.Value()}, 0, prize);
    e.bank += toBank;
    const std::int64_t rest = prize - toBank;
    if (rest <= 0)
        return;
    out << "The bank is full!\n";
    if (e.money.Value() < Money::kLimit) {
        out << "You receive cash.\n";
        e.money += rest;
    }
}

void PickFive(Empire& e, OutputStream& out)
{
    out << "\n" << kTitleColor << "Pick-5 Lottery" << NormalColor << "\n";
    out << "Would you like to buy a lottery ticket for ";
    Highlight(out, kPickFivePrice);
    if (!AskYesNo(" credits", Enter::MeansNo))
        return;
    // In a shared game the money may have gone while the ruler answered.
    if (e.money.Value() < kPickFivePrice) {
        out << "You can no longer afford a lottery ticket.\n";
        return;
    }
    // The stake is taken before the picks are read, so it is spent whatever the draw brings.
    e.money -= kPickFivePrice;
    out << "Enter the five digits you would like to pick:  ";
    Digits picks{};
    for (int& pick : picks)
        pick = ReadPick(out);
    out << "\n\nThe computer picks: ";
    const std::int64_t prize = PickFivePrize(DrawAgainst(picks, out));
    if (prize <= 0) {
        out << ColorPair{12} << "Sorry" << NormalColor << "\n";
        out << "You didn't win this time.  Better luck next time!\n\n";
        return;
    }
    PayPrize(e, prize, out);
}

} // namespace

// With 100 tickets sold this gives 1,100,000 + 3,000,000 = 4,100,000.
std::int64_t LotteryJackpot(const GalaxyRecord& galaxy)
{
    return std::int64_t{galaxy.lotteryTicketsSold} * kJackpotPerTicket + kJackpotBase;
}

std::int64_t MostTickets(const Empire& e, const GalaxyRecord& galaxy)
{
    std::int64_t most = e.money.Value() / kTicketPrice;
    most = std::min(most, kTicketsPerDraw - galaxy.lotteryTicketsSold);
    most = std::min(most, kTicketsPerEmpire - e.lotteryTickets);
    // A negative year means protection. With 90 tickets held and 250,000 credits, the money would
    // buy 25, but this cap leaves 10.
    if (e.year < 0)
        most = std::min(most, kTicketsUnderProtection - e.lotteryTickets);
    // A count already above a cap makes the difference negative; callers rely on getting at least
    // 0, since ApplyTickets uses the result as a clamp's upper bound.
    return std::max<std::int64_t>(most, 0);
}

std::int64_t PickFivePrize(int matches)
{
    // A count outside the table pays nothing instead of reading past its end.
    return matches >= 0 && matches <= kDigits ? kPrizes[static_cast<std::size_t>(matches)] : 0;
}

std::int64_t ApplyTickets(Empire& e, GalaxyRecord& galaxy, std::int64_t wanted)
{
    const std::int64_t bought = std::clamp<std::int64_t>(wanted, 0, MostTickets(e, galaxy));
    e.money -= bought * kTicketPrice;
    e.lotteryTickets = static_cast<std::int16_t>(e.lotteryTickets + bought);
    galaxy.lotteryTicketsSold = static_cast<std::int16_t>(galaxy.lotteryTicketsSold + bought);
    return bought;
}

void BuyTickets(Empire& e, GalaxyRecord& galaxy, OutputStream& out)
{
    const std::int64_t most = MostTickets(e, galaxy);
    Highlight(out << "You currently have ", e.lotteryTickets) << " tickets.\n";
    Highlight(out << "The jackpot is currently ", LotteryJackpot(galaxy)) << " credits.\n";
    Highlight(out << "At ", kTicketPrice) << " credits each, how many tickets would you like to buy?  \n";
    WriteMax(out, most) << "  ";
    // The number reported below is what was booked, which can be less than what was typed.
    const std::int64_t bought = ApplyTickets(e, galaxy, ReadAmount(most));
    if (bought <= 0)
        return;
    Highlight(out << "You have bought ", bought) << " tickets for tomorrow's lottery.\n";
}

void LotteryVisit(Empire& e, GalaxyRecord& galaxy, const EmpireTable& empires, OutputStream& out)
{
    if (!LotteryOn())
        return;
    GreetWinner(e, galaxy, empires, out);
    // Comes after the greeting, so a ruler without money still hears who won. Below 2,000 credits
    // not even one Super Daily ticket is affordable, so that offer is skipped too.
    if (e.money.Value() <= kPickFivePrice - 1)
        return;
    PickFive(e, out);
    if (AskYesNo("Would you like to buy Super Daily Lottery Tickets", Enter::MeansYes))
        BuyTickets(e, galaxy, out);
}

void LotteryVisit(Empire& e, OutputStream& out) { LotteryVisit(e, Galaxy(), Empires(), out); }

} // namespace qel
