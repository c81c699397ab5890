/*
 * Keeps the reset questions as a constant table in which each row carries its range, default,
 * scale and a function that writes one galaxy record field. StoreSetting scales an answer and
 * hands it to the row's function, so code walking the table need not know which field a question
 * fills.
 */
#include "sysop/reset_settings.h"

#include <array>
#include <type_traits>

namespace qel {

namespace {

// The field is a template argument, so each use yields a plain function of the same signature.
// That lets fields of different integer types share the table's `store` pointer; the cast narrows
// to the type of the field.
template <auto Field>
constexpr void Store(GalaxyRecord& galaxy, std::int32_t value)
{
    using Type = std::remove_reference_t<decltype(galaxy.*Field)>;
    galaxy.*Field = static_cast<Type>(value);
}

// Ranges and defaults apply to the answer before scaling: the food default of 70 is stored as 70 *
// 1000 = 70000.
constexpr std::array<ResetSetting, 9> kSettings{{
    {"reset-inflation", "Do you want Inflation", SettingForm::YesNo, 0, 1, 1, 1,
     Store<&GalaxyRecord::inflation>},
    {"reset-maintenance-interval", "How many days before maintenance runs", SettingForm::Number,
     1, 14, 1, 1, Store<&GalaxyRecord::maintenanceInterval>},
    {nullptr, "How many turns should be allowed per maintenance interval", SettingForm::Number,
     1, 12, 5, 1, Store<&GalaxyRecord::turnsPerInterval>},
    {nullptr, "How many turns of protection", SettingForm::Number, 0, 30, 20, 1,
     Store<&GalaxyRecord::protectionTurns>},
    {"reset-galactic-coordinator-taxes", "What is the galactic tax rate [per 1000 credits]",
     SettingForm::Number, 0, 100, 15, 1, Store<&GalaxyRecord::galacticTaxRate>},
    {"reset-planet-market", "How many planets are initially available", SettingForm::Number, 0,
     25000, 100, 1, Store<&GalaxyRecord::planetsOnMarket>},
    {"reset-planet-limit", "How many planets per turn can be bought", SettingForm::Number, -1,
     25000, -1, 1, Store<&GalaxyRecord::planetsPerTurn>},
    {"reset-planet-regeneration", "How many seconds", SettingForm::Number, 1, 32000, 60, 1,
     Store<&GalaxyRecord::planetRegenerationSeconds>},
    {"reset-food-market", "How many thousands of megatons of food", SettingForm::Number, 0, 1000,
     70, 1000, Store<&GalaxyRecord::foodOnMarket>},
}};

} // namespace

std::span<const ResetSetting> ResetSettings() { return kSettings; }

void StoreSetting(const ResetSetting& setting, GalaxyRecord& galaxy, std::int64_t answer)
{
    // The range is not checked here, so the answer must already lie within it. The product is
    // formed in 64 bits, and the largest the table allows, 1000 * 1000, fits the 32-bit value.
    setting.store(galaxy, static_cast<std::int32_t>(answer * setting.scale));
}

} // namespace qel
