#pragma once
// The rules every attack on another empire obeys: who may be attacked,
// the limit on attacks per turn period, and the permission check that
// looks at protection, treaties and collapsed empires.
#include <cstdint>
#include <span>

#include "empire/empire.h"
#include "empire/target_seen.h"
#include "screens/empire_set.h"

namespace qel {

class OutputStream;

// The slots in use, less those under protection and the attacker's own.
EmpireSet AttackTargets(std::span<const Empire> empires, int attackerSlot);

// "Attacks.Maximum": attacks on empires allowed per turn period, -1 for no
// limit.
std::int64_t AttackLimit();
// True (and the Coordinator's refusal shown) when the attacker has used up
// the period's attacks.
bool AttackLimitReached(const Empire& attacker, int turnsPerInterval, OutputStream& out);

// Every attack on another empire asks this first. A refusal shows its
// reason and changes nothing; a permission may have ended the attacker's
// protection and has dissolved the treaty between the two.
bool CheckAttackAllowed(Empire& attacker, Empire& target, OutputStream& out);
// Where an attack is carried out, after its questions, which another node
// may have answered meanwhile: the target is still the empire chosen (it
// may have left the game, or a newcomer taken its slot), out of protection,
// with no treaty made since the permission dissolved the last one, not
// collapsed, and the attacker has attacks left. A refusal shows one line
// and changes nothing. The target, or null.
Empire* RecheckAttack(const Empire& attacker, const TargetSeen& seen, int turnsPerInterval, OutputStream& out);
// True when the attacker is out of protection or gives it up now.
bool LeaveProtectionToAttack(Empire& attacker, OutputStream& out);

// An empire that owns no planets any more is told to the whole galaxy.
void AnnounceWipedOut(const Empire& attacker, const Empire& target);

} // namespace qel
