/*
 * Tells a playing ruler about reports and messages that turn up in the stored files after the
 * watch began. WatchArrivalsFor scans once silently to fill a set of keys, CheckArrivals scans
 * again and turns each key not yet in the set into a notice, and TakeArrivalNotices empties the
 * queue. They share one process-wide Watch, and while its slot is negative a scan returns before
 * reading a file.
 */
#include "messages/arrival_notices.h"

#include <algorithm>
#include <set>

#include "messages/message.h"
#include "messages/message_classes.h"
#include "messages/report.h"
#include "storage/stream_file.h"

namespace qel {

namespace {

struct Watch {
    int slot = -1;
    std::set<std::string> seen;
    std::vector<std::string> notices;
};

Watch& TheWatch()
{
    // Never deleted, so it stays usable even while other statics are destroyed at exit.
    static auto* watch = new Watch;
    return *watch;
}

std::string ReportKey(const char* file, const Report& report)
{
    return std::string(file) + '\n' + std::to_string(report.created) + '\n' + std::string(report.Text());
}

std::string MessageKey(const Message& message)
{
    // The recipient list is left out, so a public message that another empire reads meanwhile
    // keeps its key and is not announced twice.
    std::string key = "M\n" + std::to_string(message.sent) + '\n' + std::to_string(message.sender) + '\n' +
                      std::string(message.From()) + '\n';
    for (int i = 0; i < message.lineCount; ++i)
        key += std::string(message.LineText(i)) + '\n';
    return key;
}

// Adds a notice for every new key; `notify` false only learns them.
void Learn(const std::string& key, const std::string& notice, bool notify)
{
    Watch& watch = TheWatch();
    // The insert comes first, so a silent scan still records the key.
    if (!watch.seen.insert(key).second || !notify)
        return;
    watch.notices.push_back(notice);
}

void Scan(bool notify)
{
    const int slot = TheWatch().slot;
    if (slot < 0)
        return;
    RegisterMessageClasses();
    // Only the records the files' indexes name for the slot are read.
    for (const char* file : {kBattlesFile, kCovertOpFile})
        (void)ReadObjectsFor(file, slot, [&](const StoredObject& object) {
            const auto* report = dynamic_cast<const Report*>(&object);
            if (report && report->IncludesEmpire(slot))
                Learn(ReportKey(file, *report), kBattleReportNotice, notify);
        });
    (void)ReadObjectsFor(kMessageFile, slot, [&](const StoredObject& object) {
        const auto* message = dynamic_cast<const Message*>(&object);
        if (message && message->PendingFor(slot))
            Learn(MessageKey(*message), MessageNotice(message->From()), notify);
    });
}

} // namespace

std::string MessageNotice(std::string_view from)
{
    return "A message from " + std::string(from) + " has just arrived.";
}

void WatchArrivalsFor(int slot)
{
    Watch& watch = TheWatch();
    if (watch.slot == slot)
        return;
    watch = Watch{};
    watch.slot = slot;
    Scan(false);
}

int WatchedSlot() { return TheWatch().slot; }

void CheckArrivals() { Scan(true); }

std::vector<std::string> TakeArrivalNotices()
{
    std::vector<std::string> notices;
    // Three battle reports give one line, since their notices read the same. The strings are moved
    // out, so the queue must be cleared afterwards.
    for (std::string& notice : TheWatch().notices)
        if (std::find(notices.begin(), notices.end(), notice) == notices.end())
            notices.push_back(std::move(notice));
    TheWatch().notices.clear();
    return notices;
}

} // namespace qel
