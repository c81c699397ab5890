/*
 * Keeps one record of the current visit in the terminal state and turns it into an opening and a
 * closing log line. Empires, turns and the ending are noted in the record as they happen, and
 * EndVisitLog builds the closing sentence from it. BeginVisitLog replaces the whole record, so
 * anything noted earlier is lost.
 */
#include "terminal/visit_log.h"

#include <algorithm>

#include "config/resource.h"
#include "config/settings.h"
#include "terminal/caller.h"
#include "terminal/system_log_line.h"

namespace qel {

namespace {

VisitRecord& Visit() { return Terminal().visit; }

std::string Plural(int count, std::string_view noun)
{
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

std::string VisitOf(const VisitRecord& visit)
{
    return "Visit by " + (visit.caller.empty() ? std::string("an unnamed caller") : visit.caller) + " on node " +
           std::to_string(visit.node);
}

} // namespace

bool VisitLogOn() { return Resource(Setting::LogVisits).AsBool(); }

void LogVisitLine(std::string_view text)
{
    if (VisitLogOn())
        AppendSystemLogLine(text);
}

void BeginVisitLog(std::string_view caller, int node, std::string_view line)
{
    VisitRecord& visit = Visit();
    visit = VisitRecord{};
    visit.started = true;
    visit.caller.assign(caller);
    visit.node = node;
    LogVisitLine(VisitOf(visit) + " (" + std::string(line) + ").");
}

void NoteVisitEnd(std::string_view how)
{
    VisitRecord& visit = Visit();
    if (visit.ending.empty())
        visit.ending.assign(how);
}

// There is one slot for this text: a second guard inside the life of a first replaces it, and
// clears it for both when it goes.
VisitEndWhile::VisitEndWhile(std::string_view how) { Visit().fallback.assign(how); }

VisitEndWhile::~VisitEndWhile() { Visit().fallback.clear(); }

void NoteEmpirePlayed(std::string_view empire, int turnsUsedToday)
{
    VisitRecord& visit = Visit();
    visit.empire.assign(empire);
    visit.turnsSeen = turnsUsedToday;
    visit.changedGalaxy = true;
}

void NoteEmpireJoined(std::string_view empire)
{
    VisitRecord& visit = Visit();
    visit.empire.assign(empire);
    visit.changedGalaxy = true;
}

bool TakeGalaxyChange()
{
    const bool changed = Visit().changedGalaxy;
    Visit().changedGalaxy = false;
    return changed;
}

bool VisitInProgress() { return Visit().started && !Visit().ended; }

void NoteTurnsUsed(int turnsUsedToday)
{
    VisitRecord& visit = Visit();
    // Adds only what is new since the last note: an empire taken up at 3 turns and noted at 5 and
    // then 6 adds 2 and 1. A count that fell would subtract, hence the floor of 0 in the closing
    // line.
    visit.turnsUsed += turnsUsedToday - visit.turnsSeen;
    visit.turnsSeen = turnsUsedToday;
}

std::string VisitEndText(const VisitRecord& visit)
{
    std::string how = !visit.ending.empty() ? visit.ending : !visit.fallback.empty() ? visit.fallback : "ended";
    std::string text = VisitOf(visit) + " ended (" + how + "): ";
    if (visit.empire.empty())
        return text + "no empire.";
    return text + "empire " + visit.empire + ", " + Plural(std::max(visit.turnsUsed, 0), "turn") + " used.";
}

void EndVisitLog()
{
    VisitRecord& visit = Visit();
    if (!visit.started || visit.ended)
        return;
    // Set even with the log switched off, so VisitInProgress turns false either way.
    visit.ended = true;
    LogVisitLine(VisitEndText(visit));
}

} // namespace qel
