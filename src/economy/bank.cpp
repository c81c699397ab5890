/*
 * Runs the bank menu: each round shows the balance, offers the choices that fit it, reads a key
 * and runs the matching action until the ruler quits. The actions ask for amounts and report
 * results, while the bank rules work out limits and change the accounts. One signed bank balance
 * serves as both savings and debt, and its sign decides between withdrawing and borrowing, and
 * between depositing and paying back.
 */
#include "economy/bank.h"

#include <string_view>

#include "economy/amount_prompt.h"
#include "economy/bank_rules.h"
#include "economy/bonds.h"
#include "config/resource.h"
#include "config/settings.h"
#include "empire/empire_table.h"
#include "empire/report_text.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"

namespace qel {

namespace {

constexpr const char* kOverdrawn = "Your credit is overdrawn.\n";

void Echo(OutputStream& out, std::string_view word) { out << InputColor << word << NormalColor << "\n"; }

void WriteBalance(const Empire& e, OutputStream& out)
{
    Highlight(out << "\nYou have ", e.money.Value()) << " credits, and ";
    // A balance of -500 is shown as a loan of 500. The value is widened before it is negated, so
    // the lowest value of a narrower type cannot overflow.
    if (e.bank.Value() < 0)
        Highlight(out << "you have a loan of ", -static_cast<std::int64_t>(e.bank.Value())) << " credits.\n";
    else
        Highlight(out, e.bank.Value()) << " credits in the bank.\n";
}

bool InvestmentsOn() { return Resource(Setting::BankInvestments).AsBool(); }

void WriteChoices(const Empire& e, OutputStream& out)
{
    // A balance of 0 offers a loan, since there is nothing to withdraw. Accepted draws the same
    // line, and the two must change together.
    if (e.bank.Value() < 1)
        WriteChoiceLetter(out << "Take a ", 'L') << "oan, ";
    else
        WriteChoiceLetter(out, 'W') << "ithdraw, ";
    if (InvestmentsOn()) {
        WriteChoiceLetter(out, 'I') << "nvest, ";
        WriteChoiceLetter(out, 'B') << "onds, ";
    }
    WriteChoiceLetter(out, 'D') << "eposit, or ";
    WriteChoiceLetter(out, 'Q') << "uit?  ";
}

// Whether the key suits the present balance and settings. Keys without a condition here pass.
bool Accepted(const Empire& e, int key)
{
    if (key == 'W')
        return e.bank.Value() >= 1;
    if (key == 'L')
        return e.bank.Value() <= 0;
    if (key == 'I' || key == 'B')
        return InvestmentsOn();
    return true;
}

int ChooseBankKey(const Empire& e)
{
    // A key that does not fit is dropped without a message and the next one is read.
    for (;;) {
        const int key = ChooseKey("QDWLBIS");
        if (Accepted(e, key))
            return key;
    }
}

void Deposit(Empire& e, const BankTerms& terms, OutputStream& out)
{
    Echo(out, "Deposit");
    // Caps the amount in both branches, though only the deposit question shows it as a maximum.
    const std::int64_t most = MostDeposit(e);
    if (e.bank.Value() < 0) {
        Highlight(out << "You have loaned ", -static_cast<std::int64_t>(e.bank.Value())) << " credits at a ";
        Highlight(out, terms.interestRate) << "% annual interest rate.\n";
        out << "How much do you wish to pay back?  ";
    } else {
        Highlight(out << "At a ", terms.interestRate) << "% daily interest rate,\nhow much do you wish to deposit?  ";
        WriteMax(out, most) << " ";
    }
    (void)ApplyDeposit(e, {ReadAmount(most)});
}

void Withdraw(Empire& e, const BankTerms&, OutputStream& out)
{
    Echo(out, "Withdraw");
    WriteMax(out << "How much do you wish to withdraw?  ", e.bank.Value()) << " ";
    // The menu lets W through only from a balance of 1 up, so the maximum here is positive.
    const Withdrawal done = ApplyWithdrawal(e, {ReadAmount(e.bank.Value())});
    // Paying less than was asked is explained to the ruler by the limit on money; the rest stays
    // in the bank.
    if (done.paid < done.wanted) {
        Highlight(out << "[QEL can only handle numbers up to ", Money::kLimit)
            << ", so some money will have to stay in the bank.]\n";
    }
}

// The amount the ruler borrows after seeing the terms; 0 for none.
std::int64_t AskLoan(std::int64_t available, std::int32_t rate, OutputStream& out)
{
    Highlight(out << "At a ", rate) << "% annual interest rate,\nhow much do you wish to borrow?  ";
    WriteMax(out, available) << " ";
    const std::int64_t amount = ReadAmount(available);
    if (amount <= 0)
        return 0;
    // Worked out only to show the cost before the ruler agrees; what is returned is the plain
    // amount, without the charge.
    const LoanTerms loan = TermsOfLoan(amount, rate);
    Highlight(out << "That will require a ", loan.shownCharge) << " finance charge.\n";
    Highlight(out << "The yearly payment is ", loan.yearlyPayment) << " credits.\n";
    // Enter declines, so a loan needs an explicit yes.
    return AskYesNo("Are you sure you want a loan", Enter::MeansNo) ? amount : 0;
}

void Loan(Empire& e, const BankTerms& terms, OutputStream& out)
{
    Echo(out, "Loan");
    const std::int64_t available = CreditAvailable(e, terms.interestRate);
    // Without credit left the ruler is not asked for an amount at all.
    if (available <= 0) {
        out << kOverdrawn;
        return;
    }
    if (RewardsEnvironmentalist(e)) {
        out << "This bank rewards environmentalists who have set up anti-pollution planets; you have a better "
               "credit rating with us.\n";
    }
    // The questions are asked while this call's arguments are built. A declined loan still reaches
    // ApplyLoan, as amount 0.
    const LoanOutcome loan = ApplyLoan(e, {AskLoan(available, terms.interestRate, out)}, terms.interestRate);
    if (loan.overdrawn)
        out << kOverdrawn;
    else if (loan.cut)
        out << "The bank is unable to find the full sum of money for loan.\n";
}

void SeeInvestments(Empire& e, const BankTerms&, OutputStream& out)
{
    Echo(out, "See Investments");
    out << "\n";
    ListInvestments(e, out);
}

void Invest(Empire& e, const BankTerms& terms, OutputStream& out)
{
    Echo(out, "Invest");
    out << "\n";
    MakeInvestment(e, Empires(), terms, out);
}

void Bonds(Empire& e, const BankTerms& terms, OutputStream& out)
{
    Echo(out, "Bonds");
    out << "\n";
    Investments(e, Empires(), terms, out);
}

// Ties a menu key to its handler. All handlers share one signature, which is why some take terms
// they do not use.
struct BankAction {
    int key;
    void (*run)(Empire&, const BankTerms&, OutputStream&);
};

// Q has no entry because VisitBank handles it. A new action needs its key here and in the string
// ChooseBankKey passes, and a rule in Accepted if it is not always open.
constexpr BankAction kBankActions[] = {{'D', Deposit},        {'W', Withdraw}, {'L', Loan},
                                       {'S', SeeInvestments}, {'I', Invest},   {'B', Bonds}};

} // namespace

void VisitBank(Empire& empire, const BankTerms& terms, OutputStream& out)
{
    out << "\nWelcome to " << ColorPair{14} << terms.bankName << NormalColor << "\n";
    for (;;) {
        // Written anew each round because the last action may have changed the balance, and with
        // it the choices.
        WriteBalance(empire, out);
        WriteChoices(empire, out);
        const int key = ChooseBankKey(empire);
        if (key == 'Q') {
            Echo(out, "Quit");
            out << "\n";
            return;
        }
        for (const BankAction& action : kBankActions)
            if (action.key == key)
                action.run(empire, terms, out);
    }
}

void BankStep(Empire& empire, const BankTerms& terms, OutputStream& out) { VisitBank(empire, terms, out); }

} // namespace qel
