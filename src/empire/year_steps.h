#pragma once
// The turn steps of the empire's year, one entry point each, in step order.
// The play loop calls them with the empire it runs; the interactive ones
// (5, 6 and 16) write to `out` and read the caller's keys, and the loop
// rewinds the step counter around 5 and 6.
//
//   step 0   Empire::ClearYearFields
//   step 1   Empire::AdvanceCommandShip (the bank's interest is the bank's)
//   step 3   ProductionStep             (production.h)
//   step 4   RandomEventsAndResearchStep (military/random_events.h; the loop pauses after it)
//   step 5   StatusStep
//   step 6   PayBills                   (pay_bills.h)
//   step 16  EndOfTurn                  (end_of_turn.h)
//   step 17  PopulationStep             (population.h)
//   step 18  ScoreAndGoodwillStep
//   step 19  CivilWarStep               (economy/civil_war.h)
//   step 20  DriftStep
//   start of day: CoordinatorAid and ReportCoordinatorAid (coordinator_aid.h)
//   start of a visit: CompileResearchList (research.h)
//   operations menu: VisitAdvisors (economy/advisors.h)
#include "empire/bills.h"
#include "empire/coordinator_aid.h"
#include "empire/empire.h"
#include "empire/end_of_turn.h"
#include "empire/galaxy_economy.h"
#include "empire/population.h"
#include "empire/production.h"
#include "empire/research.h"

namespace qel {

class OutputStream;

// Step 5: the status display with the private lines.
void StatusStep(const Empire& empire, OutputStream& out);

// Step 18: the yearly score, then the Coordinator's goodwill.
void ScoreAndGoodwillStep(Empire& empire);

// Step 20: the yearly drift of planet rates.
void DriftStep(Empire& empire);

} // namespace qel
