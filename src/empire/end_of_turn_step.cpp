// The questions of the end of a turn.
#include <algorithm>

#include "empire/end_of_turn.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/output_colors.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"

namespace qel {

namespace {

Enter Default(bool yes) { return yes ? Enter::MeansYes : Enter::MeansNo; }

struct Donation {
    bool decided = false;
    std::int64_t amount = 0;
};

Donation ChooseDonation(const Empire& e, const Preference& preference, OutputStream& out)
{
    const std::int64_t suggested = SuggestedDonation(e);
    // With no money there is nothing to ask, so the standing answer decides; a yes then counts as
    // a decided donation of 0.
    if (!preference.ask || e.money.Value() <= 0) {
        return {preference.answer, preference.answer ? suggested : 0};
    }
    if (!AskYesNo("Donate to the Galactic Coordinator", Default(preference.answer))) {
        return {};
    }
    out << "Donate how much?  " << BracketColor() << '[' << BoldColor() << suggested << BracketColor() << ']'
        << NormalColor << "  ";
    Keys().SetDefaultNumber(suggested);
    const std::int64_t amount = ReadNumber(e.money.Value());
    // A negative entry takes the suggested sum, while 0 stays a decided donation of nothing.
    return {true, amount < 0 ? suggested : amount};
}

bool ChooseDeposit(std::int64_t working, const Preference& preference)
{
    if (!preference.ask || working <= 0) {
        return preference.answer;
    }
    return AskYesNo("Deposit the rest of your funds into the bank", Default(preference.answer));
}

} // namespace

void EndOfTurn(Empire& empire, GalaxyEconomy& galaxy, const TurnPreferences& preferences, OutputStream& out)
{
    out << '\n';
    // The count does not yet include this turn: with 5 turns per period the line appears when 4
    // are used.
    if (empire.turnsUsedToday + 1 == empire.turnsPerPeriod) {
        out << "This is your last turn today.\n";
    }
    const Donation donation = ChooseDonation(empire, preferences.donation, out);
    // The deposit question looks at what the donation leaves, so giving away everything skips it.
    const bool deposit = ChooseDeposit(empire.money.Value() - donation.amount, preferences.deposit);
    // The answers apply to the money there now: in a shared game another
    // node may have taken or sent money while the ruler answered.
    const std::int64_t given =
        std::clamp<std::int64_t>(donation.amount, 0, std::max<std::int64_t>(empire.money.Value(), 0));
    // If 500 was promised but only 300 remains, 300 is given and working becomes 0; with a
    // negative balance nothing is given and the debt carries through.
    std::int64_t working = empire.money.Value() - given;
    if (deposit) {
        working = DepositRest(empire, working);
    }
    // Credit follows the sum really given, not the sum promised; a refusal leaves the fund and
    // goodwill alone.
    if (donation.decided) {
        CreditDonation(empire, given, galaxy);
    }
    empire.money = working;
}

} // namespace qel
