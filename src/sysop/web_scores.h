#pragma once
// The score list for the web: the rows of the game's score table in the
// order of the game's ranking by score, each with its rank and the marks
// of the states the game tells other players about; as the page
// "index.html" and as "scores.json".
#include <span>
#include <string>
#include <vector>

#include "empire/empire.h"
#include "storage/galaxy/galaxy_record.h"
#include "sysop/web_site.h"

namespace qel {

struct ScoreRow {
    int rank = 0;        // the place in the game's ranking by score, from 1
    char letter = 'A';
    std::string name;    // the empire's name, code page 437
    bool alive = true;   // a dead empire shows no figures
    long long planets = 0;
    long long score = 0;
    long long netWorth = 0;
    long long points = 0;            // tournament points
    std::vector<std::string> marks;  // "Protected", "Under Coup", "Planet Master", ...
};

struct ScoreSheet {
    bool tournament = false;  // only then are points shown
    int dayOfPlay = 0;        // 0 before play starts
    DateTime firstDayOfPlay = 0;
    std::vector<ScoreRow> rows;
};

ScoreSheet MakeScoreSheet(const GalaxyRecord& galaxy, std::span<const Empire> empires, DateTime today);

std::string ScoresPage(const WebSite& site, const ScoreSheet& sheet, ExportTime time);
std::string ScoresJson(const WebSite& site, const ScoreSheet& sheet, ExportTime time);

} // namespace qel
