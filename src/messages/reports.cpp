#include "messages/reports.h"

#include <algorithm>
#include <string>
#include <vector>

#include "empire/empire.h"
#include "messages/report.h"
#include "messages/report_out.h"
#include "storage/galaxy/player.h"
#include "storage/stream_file.h"
#include "terminal/caller.h"
#include "terminal/date_time.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr ColorPair kDateColor{8, kKeepBackground};

std::string_view FileOrDefault(std::string_view file) { return file.empty() ? kReportFile : file; }

// Returns -1 for anything but a hexadecimal digit, which lets the caller choose a fallback for
// each half of a colour code.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

void WriteHeader(OutputStream& out, int n, const Report& report, bool showDates, ColorPair frame,
                 ColorPair number)
{
    out << frame << kHorizontalLine << kHorizontalLine << "[" << number << n << frame << "]"
        << kHorizontalLine << kHorizontalLine;
    if (showDates)
        out << "      " << kDateColor << DateTimeText(report.created);
    out << NormalColor << "\n";
}

// The text with its colour codes put into effect. A digit that is not
// hexadecimal leaves its half of the colour at grey on the current
// background.
void WriteText(OutputStream& out, std::string_view text)
{
    out << NormalColor;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^' && i + 1 < text.size() && text[i + 1] == '\\') {
            // A code cut off by the end of the text is treated like one with bad digits: each
            // missing half takes its fallback. For "^\1E" the result is foreground 14 on
            // background 1.
            const int background = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
            const int foreground = i + 3 < text.size() ? HexDigit(text[i + 3]) : -1;
            out << ColorPair(foreground < 0 ? 7 : foreground, background < 0 ? kKeepBackground : background & 7);
            // Together with the loop's own increment this passes all four characters of the code.
            // On a shortened code it runs past the end, which simply finishes the loop.
            i += 3;
            continue;
        }
        out << text[i];
    }
    out << "\n";
}

// What tells one report from another whatever its readers.
std::string Identity(const Report& report)
{
    // Recipients are left out because another reader may be removed between the two passes, and
    // the report must still be recognised then.
    return std::to_string(report.created) + '\n' + std::to_string(report.expires) + '\n' + std::string(report.Text());
}

// Copies of the reports in `file` that wait for `slot`; the file is only
// read, and only the records its index names for the slot.
std::vector<Report> ReportsFor(int slot, std::string_view file)
{
    std::vector<Report> found;
    (void)ReadObjectsFor(file, slot, [&](const StoredObject& object) {
        if (const auto* report = dynamic_cast<const Report*>(&object); report && report->IncludesEmpire(slot))
            found.push_back(*report);
    });
    return found;
}

// A sweep of `file` that calls `change` on every object and keeps those
// not obsolete after it.
template <typename Change>
void SweepReports(std::string_view file, Change change)
{
    RegisterMessageClasses();
    StreamFile sweep;
    sweep.Open(FileOrDefault(file));
    while (auto object = sweep.ReadNext()) {
        change(*object);
        if (!object->IsObsolete())
            sweep.Write(*object);
    }
    (void)sweep.Close();
}

bool ShowDates(const Player& player) { return player.Preference(PlayerPreference::ShowReportDates); }

} // namespace

int ShowReports(int slot, std::string_view file, bool showDates, ColorPair frame, ColorPair number)
{
    RegisterMessageClasses();
    // The reports are shown with no file open (a long list pauses for the
    // caller), then taken off the empire in a short sweep of their own; a
    // report that another node wrote meanwhile stays for the next time.
    const std::vector<Report> found = ReportsFor(slot, FileOrDefault(file));
    // Nothing for the slot changes nothing: the file is left alone.
    if (found.empty())
        return 0;
    UserStream& out = Caller();
    int shown = 0;
    for (const Report& report : found) {
        WriteHeader(out, ++shown, report, showDates, frame, number);
        WriteText(out, report.Text());
    }
    std::vector<std::string> unmarked;
    for (const Report& report : found)
        unmarked.push_back(Identity(report));
    SweepReports(file, [&](StoredObject& object) {
        if (auto* report = dynamic_cast<Report*>(&object); report && report->IncludesEmpire(slot)) {
            if (auto at = std::find(unmarked.begin(), unmarked.end(), Identity(*report)); at != unmarked.end()) {
                unmarked.erase(at);
                report->RemoveRecipient(slot);
            }
        }
    });
    return shown;
}

int ShowNewReports(const Player& player, const Empire& empire)
{
    if (!NewReportsWaiting())
        return 0;
    // Lowered before the file is read, so a report this program writes during the display raises
    // it again. Lowering it afterwards would wipe out that signal.
    SetNewReportsWaiting(false);
    return ShowReports(empire.empireNumber, kReportFile, ShowDates(player), ColorPair(1), ColorPair(3));
}

int ShowBattleReports(const Player& player, const Empire& empire)
{
    return ShowReports(empire.empireNumber, kBattlesFile, ShowDates(player), ColorPair(4), ColorPair(12));
}

int ShowCovertReports(const Player& player, const Empire& empire)
{
    return ShowReports(empire.empireNumber, kCovertOpFile, ShowDates(player), ColorPair(5), ColorPair(13));
}

void RemoveEmpireFromReports(int slot, std::string_view file)
{
    SweepReports(file, [slot](StoredObject& object) { object.RemoveEmpire(static_cast<std::int16_t>(slot)); });
}

void DropObsoleteReports()
{
    for (const char* file : {kBattlesFile, kReportFile, kCovertOpFile})
        SweepReports(file, [](StoredObject&) {});
}

void RemoveEmpireFromAllReports(int slot)
{
    for (const char* file : {kBattlesFile, kReportFile, kCovertOpFile})
        RemoveEmpireFromReports(slot, file);
}

void ClearReports(std::string_view file)
{
    // Nothing is written back between opening and closing, and that is what empties the file.
    StreamFile sweep;
    sweep.Open(FileOrDefault(file));
    (void)sweep.Close();
}

} // namespace qel
