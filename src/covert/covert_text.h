#pragma once
// Text pieces shared by the covert operations and their delayed effects.
#include <functional>
#include <string_view>

#include "empire/empire.h"
#include "terminal/output_stream.h"

namespace qel {

inline constexpr ColorPair kNumberColor{11};
inline constexpr ColorPair kCovertNameColor{15};
inline constexpr ColorPair kNewsVictimColor{13};

// An empire's name in a colour, then the normal colour again:
//     out << EmpireName(target) << " ...";
struct NamedEmpire {
    std::string_view name;
    ColorPair color;
};
inline NamedEmpire EmpireName(const Empire& e, ColorPair color = kCovertNameColor) { return {e.Name(), color}; }
inline NamedEmpire VictimName(const Empire& e) { return {e.Name(), kNewsVictimColor}; }
OutputStream& operator<<(OutputStream& out, const NamedEmpire& named);

// Writes one news entry when failed operations are news.
void FailedOpNews(const std::function<void(OutputStream&)>& write);

// The victim's sentence of a repelled attack (outcome `w` of 0 or below).
void WriteRepelledAttackLine(OutputStream& report, std::string_view attackerName, int w);
// The news line of an attack without victory.
void WriteRepelledAttackNews(const Empire& attacker, const Empire& target);

} // namespace qel
