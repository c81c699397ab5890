#pragma once
// Treaties between rulers: proposals answered at the partner's next visit,
// breaking, the relations listing and the diplomacy menu. Every function
// works on the galaxy's empire table (Empires()), which the caller holds
// open; `empire` is the ruler's own record in that table.
#include "diplomacy/treaty_queries.h"
#include "screens/empire_set.h"
#include "terminal/output_stream.h"

namespace qel {

// Deals with every action the other empires left in the ruler's words:
// broken treaties, proposals (asked "Do you accept"), and the answers to
// the ruler's own proposals. Run at the start of a visit with turns left
// and again before the diplomacy menu.
void ProcessDiplomacy(Empire& empire, OutputStream& out);

// The diplomacy menu, until the ruler quits it. Runs ProcessDiplomacy before
// every choice, so what another node did meanwhile is read first.
// The caller shows it only while DiplomacyEnabled().
void DiplomacyMenu(Empire& empire, OutputStream& out);

// Proposes a treaty of `type` (1-7) to empires the ruler chooses.
void ProposeTreaty(Empire& empire, int type, OutputStream& out);
// Breaks treaties with empires the ruler chooses, or sends word of it.
void BreakTreaty(Empire& empire, OutputStream& out);
// The ruler's relations with every other empire; `marked` shows their
// letters in brackets.
void ViewRelations(const Empire& empire, EmpireSet marked, OutputStream& out);

} // namespace qel
