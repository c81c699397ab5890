#pragma once
// Writing a report with the screen's formatting operations:
//
//     {
//         ReportOut report(victim, "Data/Battles");
//         report << EmpireColor() << attacker.Name() << NormalColor << " invaded you.\n";
//     }   // appended to "Data/Battles" here
//
// Colour changes become colour codes in the text; the text holds at most
// 511 characters and what comes after is dropped.
#include <string>
#include <string_view>

#include "messages/report.h"
#include "terminal/output_stream.h"

namespace qel {

class ReportOut final : public OutputStream {
public:
    // An empty report with no recipients, going to `file` ("Data/Report"
    // when empty).
    explicit ReportOut(std::string_view file = {});
    // The same with one recipient. A slot outside 0-24 is logged and kept.
    explicit ReportOut(int recipient, std::string_view file = {});
    // Appends the report to its file.
    ~ReportOut() override;

    // Dates the report at `when` (the moment something took effect rather
    // than the moment it is written); it still lasts its week from now.
    void SetDate(DateTime when) { report_.created = when; }

    void EmitColor() override;
    void PutDevice(char c) override;

    void AddRecipient(int slot) { report_.AddRecipient(slot); }
    // Every slot whose empire has a name, in slot order.
    void AddAllEmpires();
    void RemoveRecipient(int slot) { report_.RemoveRecipient(slot); }
    bool IncludesEmpire(int slot) const { return report_.IncludesEmpire(slot); }

    const Report& Contents() const { return report_; }
    const std::string& File() const { return file_; }

private:
    Report report_;
    std::string file_;
};

// Set when a report went to "Data/Report" (and at the start of the run),
// so that a turn opens that file only when something may be new.
bool NewReportsWaiting();
void SetNewReportsWaiting(bool waiting);

} // namespace qel
