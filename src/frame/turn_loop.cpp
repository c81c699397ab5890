/*
 * Plays an empire's year: RunTurnLoop takes the step number from the empire's counter, hands it to
 * RunTurnStep, saves, and then decides whether to go on. The counter lives in the empire record,
 * so what is saved after a step also tells where play resumes.
 */
#include "frame/turn_loop.h"

#include "empire/empire_table.h"
#include "storage/galaxy/player.h"

namespace qel {

bool HasCollapsed(const Empire& empire)
{
    return !empire.InUse() || empire.TotalPlanets() <= 0 || empire.population <= 0;
}

StepAnswer RunTurnStep(const TurnStepTable& steps, int step, TurnContext& context,
                       const TurnLoopServices& services)
{
    if (step < 0 || step >= kTurnSteps) {
        if (services.notInstalled)
            services.notInstalled();
        return StepAnswer::Continue;
    }
    const TurnStep& entry = steps[static_cast<std::size_t>(step)];
    if (!entry.run)
        return StepAnswer::Continue;
    if (entry.rewind == StepRewind::First)
        context.empire.RewindTurnStep();
    return entry.run(context);
}

namespace {

bool TurnsLeft(const TurnContext& context)
{
    return context.unlimitedTurns ||
           context.empire.turnsUsedToday < context.empire.turnsPerPeriod;
}

bool RulerLost(const TurnContext& context, const TurnLoopServices& services)
{
    if (context.player == nullptr || RuledBy(context.empire, context.player->Number()))
        return false;
    if (services.reportGone)
        services.reportGone();
    return true;
}

} // namespace

void RunTurnLoop(const TurnStepTable& steps, TurnContext& context,
                 const TurnLoopServices& services)
{
    Empire& empire = context.empire;
    while (TurnsLeft(context)) {
        if (RulerLost(context, services))
            return;
        int step = empire.turnStep;
        // Moved on before the work starts, so a step cut off half-way is not repeated unless it
        // rewinds. While step 4 runs the counter reads 5; a rewind puts it back to 4, and the
        // comparison after the step moves it to 5 again. Without that comparison step 4 would run
        // again and again.
        empire.AdvanceTurnStep();
        if (services.beforeStep)
            services.beforeStep();
        StepAnswer answer = RunTurnStep(steps, step, context, services);
        if (empire.turnStep == step)
            empire.AdvanceTurnStep();
        if (services.afterStep)
            services.afterStep();
        if (services.saveGalaxy)
            services.saveGalaxy();
        if (RulerLost(context, services))
            return;
        // Tested after RulerLost, so with a player a slot emptied by another node is reported as
        // gone, not as a collapse.
        if (HasCollapsed(empire)) {
            if (services.reportCollapse)
                services.reportCollapse(empire);
            return;
        }
        if (answer == StepAnswer::Stop)
            return;
        if (services.checkTimeLimit)
            services.checkTimeLimit();
    }
}

} // namespace qel
