/*
 * Runs a menu loop in which a pick leads to its questions, and the answers go into the Player or,
 * for colour and character set, into the state of the terminal. ChoosePreference draws the menu
 * and returns an id, RunPreference dispatches on it, and the loop ends at kMenuQuit. Each yes/no
 * question takes the present setting as its Enter answer, so pressing Enter throughout changes
 * nothing; the menu display item is different, as it toggles without asking.
 */
#include "economy/preferences.h"

#include "screens/menu.h"
#include "terminal/caller.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

using P = PlayerPreference;

// Turns a stored flag into the meaning of a bare Enter at a yes/no prompt.
Enter Default(bool yes) { return yes ? Enter::MeansYes : Enter::MeansNo; }

// Each id ties a menu item to its case in RunPreference and equals the digit of the item's key; 5
// is not used.
enum PreferenceId : int {
    kMenus = 1,
    kPayment = 2,
    kDonations = 3,
    kDeposits = 4,
    kReportDates = 6,
    kSpendingExit = 7,
    kAnsi = 8,
    kIbm = 9,
};

const MenuColors kPreferenceColors{14, 8, 7, 15, 7, 7, 7, 7, 7, 7};

// Flips the flag, and the message names the state after the flip: a flag that was off is now on
// and prints SHORT.
void ToggleMenus(Player& player, OutputStream& out)
{
    const bool shortMenus = !player.Preference(P::ShortMenus);
    player.SetPreference(P::ShortMenus, shortMenus);
    out << "Spending and Planet menus are now " << (shortMenus ? "SHORT" : "LONG") << ".\n";
}

// The second flag has two meanings. While asking is on it is the default of the payment question,
// and while asking is off it is the decision itself, so the follow-up question is worded to match
// the first answer.
void AutomaticPayment(Player& player, OutputStream& out)
{
    out << "QEL can pay your expenses automatically if you wish.  ";
    const bool answer = player.Preference(P::AutomaticPaymentByDefault);
    const bool ask = AskYesNo("Do you want the system to ask about automatic payment",
                              Default(player.Preference(P::AskAutomaticPayment)));
    const bool yes = ask ? AskYesNo("Do you want the default to be YES", Default(answer))
                         : AskYesNo("Do you want it to automatically pay whenever possible", Default(answer));
    player.SetPreference(P::AskAutomaticPayment, ask);
    player.SetPreference(P::AutomaticPaymentByDefault, yes);
}

// The always / never / ask-with-a-default questions of an end-of-turn
// choice.
struct StandingChoice {
    const char* intro;
    const char* always;
    const char* never;
    const char* asking;
    // With this flag set, the answer flag is only the default of the end-of-turn question; with it
    // clear, the answer flag is the decision.
    P ask;
    P answer;
};

constexpr StandingChoice kDonation{
    "The Galactic Coordinator appreciates donations.  At the end of each turn, you have the option of donating a "
    "portion of your funds to It.  ",
    "Do you want to always donate", "Do you want to never donate",
    "The system will ask whether you want to donate.  Do you want the default to be YES", P::AskDonation,
    P::DonationByDefault};

constexpr StandingChoice kDeposit{
    "At the end of each turn, you can deposit the rest of your money into the bank if you wish.  ",
    "Do you want to always deposit", "Do you want to never deposit",
    "The system will ask whether you want to deposit.  Do you want the default to be YES", P::AskDeposit,
    P::DepositByDefault};

// Maps up to three questions onto two flags. Always gives ask off and answer on, never gives both
// off, and a no to both gives ask on with the third reply as the answer.
void ChooseStanding(Player& player, const StandingChoice& choice, OutputStream& out)
{
    const bool ask = player.Preference(choice.ask);
    const bool answer = player.Preference(choice.answer);
    out << choice.intro;
    bool newAsk = false;
    bool newAnswer = false;
    // When asking is on, Enter means no both here and at the next question, so Enter alone leads
    // on to the third one, which keeps the stored default.
    if (AskYesNo(choice.always, Default(!ask && answer))) {
        newAnswer = true;
    } else if (!AskYesNo(choice.never, Default(!ask && !answer))) {
        newAsk = true;
        newAnswer = AskYesNo(choice.asking, Default(answer));
    }
    player.SetPreference(choice.ask, newAsk);
    player.SetPreference(choice.answer, newAnswer);
}

void ReportDates(Player& player)
{
    player.SetPreference(P::ShowReportDates, AskYesNo("Do you want the date to be displayed on reports",
                                                      Default(player.Preference(P::ShowReportDates))));
}

// The flag has the opposite sense of the question, so it is inverted twice, once for the default
// and once when stored: a yes clears EnterStaysInSpending.
void SpendingExit(Player& player)
{
    const bool enterLeaves = AskYesNo("Do you want Enter to exit from the spending menu",
                                      Default(!player.Preference(P::EnterStaysInSpending)));
    player.SetPreference(P::EnterStaysInSpending, !enterLeaves);
}

// Colour and character set hold for this visit only: the next visit takes
// them from the door drop file again.
void AnsiColor() { SetCallerAnsi(AskYesNo("Use ANSI color", Default(Terminal().ansi))); }
// Writes the terminal's flag in place, where the colour setting goes through SetCallerAnsi.
void IbmCharacters() { Terminal().ibm = AskYesNo("Enable IBM (high ASCII) characters", Default(Terminal().ibm)); }

// Builds the menu afresh on each call, so the first label follows a toggle made in the pass
// before.
int ChoosePreference(const Player& player)
{
    Menu menu("Preferences", "Player Preferences", kPreferenceColors);
    menu.AddItem(player.Preference(P::ShortMenus) ? "Redisplay Menus" : "Don't redisplay Menus", '1', kMenus);
    menu.AddItem("Automatic Payment", '2', kPayment);
    menu.AddItem("Galactic Coordinator Donations", '3', kDonations);
    menu.AddItem("Bank Deposits", '4', kDeposits);
    menu.AddItem("Report Dates", '6', kReportDates);
    menu.AddItem("Exiting the Spending Menu", '7', kSpendingExit);
    menu.AddItem("ANSI Color", '8', kAnsi);
    menu.AddItem("IBM Character Set", '9', kIbm);
    // Asks for the full display whatever the ShortMenus flag says.
    return menu.Run(MenuDisplay::Full);
}

void RunPreference(int id, Player& player, OutputStream& out)
{
    switch (id) {
    case kMenus: ToggleMenus(player, out); break;
    case kPayment: AutomaticPayment(player, out); break;
    case kDonations: ChooseStanding(player, kDonation, out); break;
    case kDeposits: ChooseStanding(player, kDeposit, out); break;
    case kReportDates: ReportDates(player); break;
    case kSpendingExit: SpendingExit(player); break;
    case kAnsi: AnsiColor(); break;
    case kIbm: IbmCharacters(); break;
    default: break;
    }
}

} // namespace

void PlayerPreferences(Player& player, OutputStream& out)
{
    for (;;) {
        const int id = ChoosePreference(player);
        if (id == kMenuQuit)
            return;
        RunPreference(id, player, out);
    }
}

void PlayerPreferences(Player& player) { PlayerPreferences(player, Caller()); }

} // namespace qel
