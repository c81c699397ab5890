#pragma once
// How an invasion is told: the victim's sentence in its battle report and
// the line in today's news.
#include <string_view>

#include "empire/empire.h"

namespace qel {

class OutputStream;

// The attacker's name and the phrase for the outcome score `w`.
void WriteBattleVictimLine(OutputStream& report, std::string_view attackerName, int w);

// One news line for an invasion, written after any planets changed hands.
// "News.AttackVictim" decides whether the victim is named.
void WriteAttackNews(OutputStream& news, const Empire& attacker, const Empire& target, bool victory, int w);
// The same to today's news.
void WriteAttackNews(const Empire& attacker, const Empire& target, bool victory, int w);

} // namespace qel
