#pragma once
// The galaxy menu: the hub of a game, where a caller reads about it, joins
// it and plays. The galaxy must be open.
#include <string_view>

#include "empire/empire.h"

namespace qel {

// What the menu's fourth item is for this caller.
enum class FourthItem { TournamentResults, Join, Play };

// The menu's items by id.
enum GalaxyMenuId : int {
    kGalaxyStatus = 1,
    kGalaxyNewNews = 2,
    kGalaxyDailyNews = 3,
    kGalaxyFourth = 4,
    kGalaxyYourStatus = 5,
    kGalaxyReadMessages = 6,
    kGalaxySendMessages = 7,
    kGalaxyScores = 8,
    kGalaxyDiplomacy = 9,
};

// What Enter chooses on the next pass, from the default of the last one.
struct GalaxyDefaultInputs {
    FourthItem fourth = FourthItem::Join;
    const Empire* empire = nullptr;  // the caller's empire, if any
    bool messagesOn = true;
    bool usedMessages = false;       // item 6 chosen before
    bool usedScores = false;         // item 8 chosen before
};
int NextGalaxyDefault(int current, const GalaxyDefaultInputs& inputs);

// Runs the menu for the caller with this BBS user name until the caller
// quits it.
void GalaxyMenu(std::string_view userName);

} // namespace qel
