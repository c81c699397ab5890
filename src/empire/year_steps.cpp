/*
 * Passes two steps of an empire's year on to Empire methods.
 */
#include "empire/year_steps.h"

namespace qel {

void ScoreAndGoodwillStep(Empire& empire)
{
    empire.UpdateScore();
    empire.UpdateGoodwill();
}

void DriftStep(Empire& empire) { empire.DriftPlanetRates(); }

} // namespace qel
