/*
 * Keeps one process-wide copy of the news switches, filled from the resources on first use and
 * refreshed only on request.
 */
#include "messages/news_settings.h"

#include "config/resource.h"
#include "config/settings.h"

namespace qel {

namespace {

NewsSettings ReadNewsSettings()
{
    NewsSettings settings;
    settings.failedCovertOps = Resource(Setting::NewsFailedCovertOps).AsBool();
    settings.attackVictim = Resource(Setting::NewsAttackVictim).AsBool();
    settings.pirateRaids = Resource(Setting::NewsPirateRaids).AsBool();
    settings.civilWar = Resource(Setting::NewsCivilWar).AsBool();
    return settings;
}

NewsSettings& Settings()
{
    static NewsSettings settings = ReadNewsSettings();
    return settings;
}

} // namespace

const NewsSettings& TheNewsSettings() { return Settings(); }

// Assigns into the same object, so references already handed out by TheNewsSettings stay valid and
// show the new values.
void ReloadNewsSettings() { Settings() = ReadNewsSettings(); }

} // namespace qel
