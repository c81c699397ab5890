/*
 * Keeps one copy of the news switches, filled from the resources on first use.
 */
#include "messages/news_settings.h"

#include "config/resource.h"

namespace qel {

namespace {

NewsSettings ReadNewsSettings()
{
    NewsSettings settings;
    settings.failedCovertOps = ResourceKey("News.FailedCovertOps", 1).AsBool();
    settings.attackVictim = ResourceKey("News.AttackVictim", 1).AsBool();
    settings.pirateRaids = ResourceKey("News.PirateRaids", 0).AsBool();
    settings.civilWar = ResourceKey("News.CivilWar", 1).AsBool();
    return settings;
}

// Reloading assigns to this same object, so references handed out earlier see the new values.
NewsSettings& Settings()
{
    static NewsSettings settings = ReadNewsSettings();
    return settings;
}

} // namespace

const NewsSettings& TheNewsSettings() { return Settings(); }

void ReloadNewsSettings() { Settings() = ReadNewsSettings(); }

} // namespace qel
