#pragma once
// The player's preferences: how menus are redrawn, automatic payment,
// donations and deposits at the end of a turn, report dates, whether Enter
// leaves the spending menu, and this visit's colour and character set.
#include "storage/galaxy/player.h"

namespace qel {

class OutputStream;

// The "Player Preferences" menu, repeated until the ruler quits it.
void PlayerPreferences(Player& player, OutputStream& out);
// The same on the caller stream (the main menu's "Change your settings").
void PlayerPreferences(Player& player);

} // namespace qel
