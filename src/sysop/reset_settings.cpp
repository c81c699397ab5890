#include "sysop/reset_settings.h"

#include <array>

namespace qel {

namespace {

constexpr std::array<ResetSetting, 9> kSettings{{
    {"reset-inflation", "Do you want Inflation", SettingForm::YesNo, 0, 1, 1,
     ResetField::Inflation, 1},
    {"reset-maintenance-interval", "How many days before maintenance runs", SettingForm::Number,
     1, 14, 1, ResetField::MaintenanceInterval, 1},
    {nullptr, "How many turns should be allowed per maintenance interval", SettingForm::Number,
     1, 12, 5, ResetField::TurnsPerInterval, 1},
    {nullptr, "How many turns of protection", SettingForm::Number, 0, 30, 20,
     ResetField::ProtectionTurns, 1},
    {"reset-galactic-coordinator-taxes", "What is the galactic tax rate [per 1000 credits]",
     SettingForm::Number, 0, 100, 15, ResetField::GalacticTaxRate, 1},
    {"reset-planet-market", "How many planets are initially available", SettingForm::Number, 0,
     25000, 100, ResetField::PlanetsOnMarket, 1},
    {"reset-planet-limit", "How many planets per turn can be bought", SettingForm::Number, -1,
     25000, -1, ResetField::PlanetsPerTurn, 1},
    {"reset-planet-regeneration", "How many seconds", SettingForm::Number, 1, 32000, 60,
     ResetField::PlanetRegenerationSeconds, 1},
    {"reset-food-market", "How many thousands of megatons of food", SettingForm::Number, 0, 1000,
     70, ResetField::FoodOnMarket, 1000},
}};

} // namespace

std::span<const ResetSetting> ResetSettings() { return kSettings; }

std::int32_t StoredDefault(const ResetSetting& setting)
{
    return setting.defaultAnswer * setting.scale;
}

} // namespace qel
