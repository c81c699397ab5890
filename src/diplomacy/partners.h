#pragma once
// Pieces the diplomacy screens share: the partners a ruler may name, the
// Weapons Master test and the way names and letters are written.
#include "empire/empire.h"
#include "screens/empire_set.h"
#include "terminal/color_pair.h"
#include "terminal/output_stream.h"

namespace qel {

inline constexpr ColorPair kLightGreen{10};
inline constexpr ColorPair kLightCyan{11};
inline constexpr ColorPair kWhite{15};

// The other empires in use that own a planet and a person.
EmpireSet PartnerCandidates(const Empire& empire);
// The partners the ruler names; empty when none were named or the choice
// was aborted. "?" lists the relations with the candidates marked.
EmpireSet ChoosePartners(const Empire& empire);

bool IsWeaponsMaster(const Empire& empire);

// The name untranslated in `color`, NormalColor after.
OutputStream& WriteName(OutputStream& out, const Empire& empire, ColorPair color);
// The letter in light green and ": ", starting a partner's line.
OutputStream& WritePartnerLetter(OutputStream& out, const Empire& partner);

// The two words of a pair: `mine` is the ruler's word for the partner,
// `theirs` the partner's word for the ruler.
struct TreatyPair {
    std::uint32_t& mine;
    std::uint32_t& theirs;
};
TreatyPair WordsBetween(Empire& empire, Empire& partner);

} // namespace qel
