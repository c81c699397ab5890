#pragma once
// The sysop panel: three rows above the bottom status bar with the visit's
// help, the current empire's figures or the last line of the system log.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qel {

// The panel modes.
enum class PanelMode {
    None = 0,
    Help = 1,
    Overall = 21,
    TurnInformation = 22,
    Planets = 23,
    Military = 24,
    Message = 3,
};
// Opening the panel takes rows R - 3 to R - 1 from the text window
// (scrolling it first when the cursor is there); closing it gives them back
// cleared.
void SetPanelMode(PanelMode mode);
PanelMode CurrentPanelMode();
void DrawPanel();
// True while a panel is on the screen (a mode is set and the bars show).
bool PanelShown();

// What the status panels show of the current empire, filled by the game.
struct PanelEmpire {
    std::string name;
    std::int64_t netIncomePerPlanet = 0;
    std::int64_t score = 0;
    std::int64_t planets = 0;
    std::int64_t netWorth = 0;
    std::int64_t population = 0;
    std::int64_t money = 0;
    std::int64_t bank = 0;
    std::int64_t year = 0;
    std::int64_t turnsLeft = 0;
    // Petroleum, Education, Tourism, Food, Research, Ore, Government, Urban,
    // Supply, Antipollution.
    std::array<std::int64_t, 10> planetCounts{};
    std::int64_t soldiers = 0;
    std::int64_t fighters = 0;
    std::int64_t defenseStations = 0;
    std::int64_t agents = 0;
    std::int64_t cruisers = 0;
    std::int64_t generals = 0;
    std::int64_t carriers = 0;
    std::int64_t commandShipPercent = 0;
};
// Gives the current empire, or nothing when none is current. Installed by
// the program at start-up.
using PanelEmpireSource = std::function<std::optional<PanelEmpire>()>;
void SetPanelEmpireSource(PanelEmpireSource source);

// A line just recorded in the system log: kept and shown in the message
// panel.
void ShowSystemLogPanel(std::string_view line);

// Forgets the mode, the source and the last log line without drawing.
void ResetPanelState();

} // namespace qel
