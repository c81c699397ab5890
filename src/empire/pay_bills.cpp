/*
 * Takes the year's bills out of the ruler's money. PayBills works the bills out once, then loops
 * until they are settled: in one go when the money covers them and the ruler agrees, otherwise
 * bill by bill after an offer to visit the bank. PayByHand collects the answers in a working copy
 * of the money and a second Bills, so a ruler who reconsiders starts again with nothing spent.
 */
#include "empire/pay_bills.h"

#include <algorithm>

#include "empire/report_text.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/output_colors.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"

namespace qel {

namespace {

constexpr ColorPair kWarningColor{12};

Enter Default(bool yes) { return yes ? Enter::MeansYes : Enter::MeansNo; }

// The bills asked for by hand, in order, with what must be paid at least.
struct BillQuestion {
    std::string_view message;
    // A member pointer, so one table row both reads the bill from the computed Bills and stores
    // the answer in the same field of the paid ones.
    std::int32_t Bills::*bill;
    bool mandatory;
    bool warnsWhenShort;
};

constexpr BillQuestion kBillQuestions[] = {
    {"Maintaining your planets requires", &Bills::planetBill, false, true},
    {"For your loan, the bank requires that you pay back", &Bills::loanBill, true, false},
    {"Your military requires", &Bills::militaryBill, false, true},
    {"Violence within your empire can be reduced by spending", &Bills::violenceBill, false, true},
    {"Your Army's effectiveness can be raised by spending", &Bills::trainingBill, false, true},
    {"The Galactic Coordinator asks that you donate", &Bills::coordinatorBill, true, false},
};

bool WantsAutomaticPayment(const Preference& payment)
{
    // When the preference says to ask, the stored answer only decides what Enter means; otherwise
    // it is the decision itself.
    return payment.ask ? AskYesNo("Pay everything automatically", Default(payment.answer)) : payment.answer;
}

// Asks for every bill out of a copy of the money; true when the ruler keeps
// the answers (false: start again).
bool PayByHand(Empire& e, const Bills& bills, GalaxyEconomy& galaxy, OutputStream& out)
{
    std::int64_t working = e.money.Value();
    Bills paid;
    bool shortPaid = false;
    for (const BillQuestion& q : kBillQuestions) {
        const std::int32_t bill = bills.*q.bill;
        const std::int64_t amount = PayPrompt(q.message, bill, working, q.mandatory ? bill : 0, out);
        paid.*q.bill = static_cast<std::int32_t>(amount);
        // A bill of 0 or less is paid with 0 and so never counts as short.
        shortPaid = shortPaid || (q.warnsWhenShort && amount < bill);
    }
    if (shortPaid) {
        out << "\nNot paying for maintenance of your empire may lead to DISASTEROUS consequences!  ";
        if (AskYesNo("Do you wish to reconsider", Enter::MeansYes)) {
            return false;
        }
    }
    // Until here the empire is untouched; giving up above just drops the working copy and the
    // answers.
    e.money = working;
    ApplyPayments(e, bills, paid, galaxy);
    return true;
}

} // namespace

std::int64_t PayPrompt(std::string_view message, std::int32_t bill, std::int64_t& working,
                       std::int64_t minimum, OutputStream& out)
{
    if (bill <= 0) {
        return 0;
    }
    const std::int64_t available = std::max<std::int64_t>(working, 0);
    const std::int64_t suggested = std::min<std::int64_t>(bill, available);
    // With a bill and minimum of 500 but only 300 in hand, the suggestion and the minimum both
    // become 300. Without this lowering no affordable answer could end the loop. Negative money
    // counts as 0 available.
    minimum = std::min(minimum, available);
    Highlight(out << '\n' << message << ' ', bill) << " credits.\n";
    while (true) {
        out << "Pay how much? " << BracketColor() << '[' << (suggested < bill ? kWarningColor : BoldColor())
            << suggested << BracketColor() << ']' << NormalColor << "  ";
        Keys().SetDefaultNumber(suggested);
        std::int64_t answer = ReadNumber(available);
        // A negative answer stands for the suggestion.
        if (answer < 0) {
            answer = suggested;
        }
        if (answer >= minimum) {
            working -= answer;
            return answer;
        }
        Highlight(out << "You must pay at least ", minimum) << " credits.\n";
    }
}

void PayBills(Empire& empire, GalaxyEconomy& galaxy, const TurnPreferences& preferences,
              const std::function<void()>& visitBank, OutputStream& out)
{
    const Bills bills = ComputeBills(empire, galaxy);
    while (true) {
        Highlight(Highlight(out << "Your empire requires ", bills.RequiredTotal()) << " credits this year.  You have ",
                  empire.money.Value())
            << " credits.\n";
        // Money short of the total leads to paying by hand, even when the preference is automatic
        // payment.
        if (bills.RequiredTotal() <= empire.money.Value() && WantsAutomaticPayment(preferences.payment)) {
            PayAutomatically(empire, bills, galaxy);
            return;
        }
        // After the bank the ruler goes straight on to paying by hand; automatic payment comes up
        // again only in a new round, after reconsidering.
        if (AskYesNo("Do you wish to visit the bank", Enter::MeansNo) && visitBank) {
            visitBank();
        }
        if (PayByHand(empire, bills, galaxy, out)) {
            return;
        }
    }
}

} // namespace qel
