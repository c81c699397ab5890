#pragma once
// The questions a game reset asks, in the order it asks them, with their
// help topics, ranges and defaults. The dialogue and the defaults-only
// reset both walk this one table.
#include <cstdint>
#include <span>

namespace qel {

// The galaxy record fields a reset setting fills.
enum class ResetField {
    Inflation,
    MaintenanceInterval,
    TurnsPerInterval,
    ProtectionTurns,
    GalacticTaxRate,
    PlanetsOnMarket,
    PlanetsPerTurn,
    PlanetRegenerationSeconds,
    FoodOnMarket,
};

enum class SettingForm {
    YesNo,   // Enter means yes; the answer is stored as 1 or 0
    Number,  // asked with AskSetting
};

struct ResetSetting {
    const char* helpTopic;  // shown before the question; nullptr for none
    const char* question;
    SettingForm form;
    std::int32_t min;
    std::int32_t max;
    std::int32_t defaultAnswer;  // -1: no default shown
    ResetField field;
    std::int32_t scale;          // the stored value is the answer times this
};

std::span<const ResetSetting> ResetSettings();

// The answer Enter gives (1 for yes), already scaled for storing.
std::int32_t StoredDefault(const ResetSetting& setting);

} // namespace qel
