#pragma once
// Pieces the diplomacy screens share: the partners a ruler may name, the
// Weapons Master test and the way names and letters are written.
#include <cstdint>
#include <vector>

#include "empire/empire.h"
#include "empire/target_seen.h"
#include "screens/empire_set.h"
#include "terminal/color_pair.h"
#include "terminal/output_stream.h"

namespace qel {

inline constexpr ColorPair kLightGreen{10};
inline constexpr ColorPair kLightCyan{11};
inline constexpr ColorPair kWhite{15};

// The other empires in use that own a planet and a person.
EmpireSet PartnerCandidates(const Empire& empire);
// The partners the ruler names, in slot order, each as it was when it was
// offered; empty when none were named or the choice was aborted. "?" lists
// the relations with the candidates marked.
std::vector<TargetSeen> ChoosePartners(const Empire& empire);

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

// The two words of a pair as they stood when the ruler was asked. Another
// node may change either while the ruler answers: the partner answers a
// proposal, proposes, breaks, or the two fight.
struct WordsSeen {
    std::uint32_t mine = 0;
    std::uint32_t theirs = 0;
    friend bool operator==(const WordsSeen&, const WordsSeen&) = default;
};
WordsSeen SeenWords(const Empire& empire, const Empire& partner);

// Whether the partner left an action in the ruler's word that the ruler has
// not read yet. The word then holds what the action is about, not the
// treaty in force, and reading it later rewrites both words: nothing may be
// proposed or broken over it.
bool UnreadFrom(const Empire& empire, const Empire& partner);

// The pair's words are no longer those the ruler answered about, or hold an
// action the ruler has not read: says so in one line.
void SayRelationsChanged(const Empire& partner, OutputStream& out);

// A partner chosen some questions ago, looked at again: still the empire
// seen, and one that may still be chosen (an empire left without a planet
// or a person is out of the game too). The partner, or null with one line
// of why.
Empire* PartnerStillThere(const TargetSeen& seen, OutputStream& out);

// Whether the pair's words are still those the ruler was asked about;
// when not, that is said in one line.
bool WordsAsAsked(const Empire& empire, const Empire& partner, WordsSeen asked, OutputStream& out);

} // namespace qel
