#pragma once
// The empire status screen: money, people, food, unrest, forces and planets
// with net worth and planet total. The ruler's own view adds the private
// lines (score, turns left, bank, covert agents, protection); a spy sees the
// rest.
#include "empire/empire.h"

namespace qel {

class OutputStream;

enum class StatusView { Private, Spy };

void ShowStatus(const Empire& empire, StatusView view, OutputStream& out);

} // namespace qel
