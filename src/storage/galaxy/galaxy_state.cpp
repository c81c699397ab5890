/*
 * Holds the run's single galaxy record and open count in one function-local static, built with
 * default values on the first call; the reference accessors expose that same object.
 */
#include "storage/galaxy/galaxy_state.h"

namespace qel {

namespace {

struct GalaxyState {
    GalaxyRecord record;
    int openCount = 0;
};

GalaxyState& State()
{
    static GalaxyState state = [] {
        GalaxyState fresh;
        fresh.record.SetDefaults();
        return fresh;
    }();
    return state;
}

} // namespace

GalaxyRecord& Galaxy() { return State().record; }

int GalaxyOpenCount() { return State().openCount; }

bool IsGalaxyOpen() { return State().openCount > 0; }

int& GalaxyOpens() { return State().openCount; }

} // namespace qel
