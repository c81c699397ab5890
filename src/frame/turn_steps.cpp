/*
 * Binds the numbered steps of a year to the subsystems' functions. MakeTurnSteps fills a table of
 * closures that hold the environment or its output stream by reference; the turn loop calls them
 * later, one for each counter value. Most are wrapped by Always and let the turn go on, while step
 * 21 alone can answer Stop. The rewind mark of an entry decides whether a visit cut off inside it
 * meets the same step again.
 */
#include "frame/turn_steps.h"

#include "config/resource.h"
#include "config/settings.h"
#include "economy/economy_steps.h"
#include "empire/pay_bills.h"
#include "empire/population.h"
#include "empire/production.h"
#include "economy/civil_war.h"
#include "empire/empire_table.h"
#include "military/random_events.h"
#include "empire/year_steps.h"
#include "economy/bank_investment.h"
#include "terminal/date_time.h"
#include "frame/end_of_turn_choices.h"
#include "frame/spending.h"
#include "covert/covert_menu.h"
#include "covert/covert_rules.h"
#include "covert/double_agents.h"
#include "covert/event.h"
#include "messages/reports.h"
#include "trading/trading.h"
#include "storage/galaxy/galaxy_state.h"
#include "storage/galaxy/player.h"
#include "storage/galaxy/system_record.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"

namespace qel {

namespace {

using Run = std::function<StepAnswer(TurnContext&)>;

// Wraps a step that never stops the turn.
template <typename F>
Run Always(F work)
{
    // The work is copied into the closure, since the returned function outlives this call.
    return [work](TurnContext& context) {
        work(context.empire);
        return StepAnswer::Continue;
    };
}

StepAnswer EndOfYear(TurnContext& context, TurnEnvironment& environment)
{
    const Empire& empire = context.empire;
    bool turnsLeft = context.unlimitedTurns || empire.turnsUsedToday < empire.turnsPerPeriod;
    // The limit is tested before the question: with 5 turns a period and 5 used the caller is not
    // asked at all, with 4 used he is. The scores are shown only to a caller who declines to go
    // on.
    if (!turnsLeft) {
        Pause();
        return StepAnswer::Stop;
    }
    if (AskYesNo("Continue", Enter::MeansYes))
        return StepAnswer::Continue;
    if (environment.showScores)
        environment.showScores();
    Pause();
    return StepAnswer::Stop;
}

// The economy services work on the open galaxy and on the same galaxy-level
// values the loop copies back after the step.
BankTerms GameBank() { return BankTermsOf(Galaxy(), System()); }

EconomyContext ContextOf(TurnEnvironment& environment)
{
    // Put together anew whenever a step asks, so the bank terms follow the galaxy as it stands at
    // that moment and not as it was when the table was built.
    return EconomyContext{Galaxy(), environment.economy, GameBank()};
}

OpenChoices ChoicesAtStart(const Empire& empire)
{
    OpenChoices open;
    open.attack = true;
    // Years below 0 have no trading even when the setting allows it: year -1 is refused, year 0 is
    // open.
    open.trade = Resource(Setting::Trading).AsBool() && empire.year >= 0;
    open.message = Resource(Setting::Messages).AsBool();
    return open;
}

} // namespace

TurnStepTable MakeTurnSteps(TurnEnvironment& env)
{
    // Entries 13 and 15 get no work below; RunTurnStep passes over an empty `run` and answers
    // Continue.
    TurnStepTable steps;
    OutputStream& out = env.out;
    steps[0].run = Always([](Empire& e) { e.ClearYearFields(); });
    // No rewind here: the counter already reads 2, so resuming from it does not add the year's
    // interest a second time.
    steps[1].run = Always([](Empire& e) {
        e.planetsBoughtThisTurn = 0;
        e.AdvanceCommandShip();
        BankInterest(e, Galaxy().interestRate);
    });
    steps[2] = {StepRewind::ItselfLater, [&out](TurnContext& turn) {
                    if (turn.player != nullptr)
                        MoveTradingFleets(turn.empire, *turn.player, out);
                    (void)ProcessDueEvents();
                    // Until here the counter reads 3, so a cut during the fleets or events resumes
                    // at step 3. From here it reads 2, and a visit cut off while the reports are
                    // read starts step 2 again.
                    turn.empire.RewindTurnStep();
                    if (turn.player != nullptr)
                        (void)ShowNewReports(*turn.player, turn.empire);
                    out.Rule(75, ColorPair{8});
                    return StepAnswer::Continue;
                }};
    steps[3].run = Always([&env](Empire& e) { (void)ProductionStep(e, env.economy, env.out); });
    steps[4] = {StepRewind::First, Always([&out](Empire& e) {
                    RandomEventsAndResearchStep(e, out);
                    Pause();
                })};
    steps[5] = {StepRewind::First, Always([&out](Empire& e) { StatusStep(e, out); })};
    steps[6] = {StepRewind::First, Always([&env](Empire& e) {
                    const BankTerms terms = GameBank();
                    // The bank callback refers to locals of this step, so PayBills may use it only
                    // while it runs and must not keep it.
                    PayBills(e, env.economy, env.preferences,
                             [&e, &terms, &env] { VisitBank(e, terms, env.out); }, env.out);
                })};
    steps[7] = {StepRewind::First, Always([&env](Empire& e) {
                    EconomyContext context = ContextOf(env);
                    FoodStep(e, context, env.out);
                })};
    // Clearing is a step of its own ahead of the covert menu: a visit cut off in step 9 resumes at
    // 9 and keeps its counters.
    steps[8].run = Always([](Empire& e) { ClearCovertCounters(e); });
    steps[9] = {StepRewind::First, Always([&out](Empire& e) { CovertStep(e, out); })};
    steps[10] = {StepRewind::First, Always([&env](Empire& e) {
                     BankStep(e, GameBank(), env.out);
                 })};
    steps[11] = {StepRewind::First, [&env](TurnContext& turn) {
                     if (turn.player != nullptr) {
                         EconomyContext context = ContextOf(env);
                         SpendingStep(turn.empire, *turn.player, context, env.out);
                     }
                     return StepAnswer::Continue;
                 }};
    steps[12].run = Always([&out](Empire& e) { DoubleAgentsStep(e, out); });
    // Without a rewind, a visit cut off among these choices resumes at step 15 and is not offered
    // them a second time.
    steps[14].run = Always([&env](Empire& e) {
        RunEndOfTurnChoices(ChoicesAtStart(e), env.endOfTurn, env.out);
    });
    steps[16].run = Always([&env](Empire& e) { EndOfTurn(e, env.economy, env.preferences, env.out); });
    steps[17].run = Always([&out](Empire& e) { (void)PopulationStep(e, out); });
    steps[18].run = Always([](Empire& e) { ScoreAndGoodwillStep(e); });
    steps[19].run = Always([&out](Empire& e) { CivilWarStep(e, out); });
    steps[20].run = Always([](Empire& e) { DriftStep(e); });
    // The counter has already moved past 21 when the question is asked, so a caller who stops here
    // does not meet the end of the year again.
    steps[21].run = [&env](TurnContext& context) { return EndOfYear(context, env); };
    return steps;
}

} // namespace qel
