/*
 * Collects formatted output in a report held by the stream and appends that report to its file
 * when the stream is destroyed. Recipients and date can therefore be changed until the end of the
 * scope. Only reports bound for the default file raise the flag that makes a later turn look
 * there.
 */
#include "messages/report_out.h"

#include "empire/empire_table.h"
#include "storage/stream_file.h"
#include "terminal/date_time.h"
#include "terminal/system_log.h"

namespace qel {

namespace {

bool& NewReportsFlag()
{
    static bool waiting = true;
    return waiting;
}

} // namespace

bool NewReportsWaiting() { return NewReportsFlag(); }
void SetNewReportsWaiting(bool waiting) { NewReportsFlag() = waiting; }

ReportOut::ReportOut(std::string_view file) : OutputStream(0), file_(file.empty() ? kReportFile : file)
{
    SetRaw(true);
}

ReportOut::ReportOut(int recipient, std::string_view file) : ReportOut(file)
{
    if (recipient < 0 || recipient >= kEmpireSlots)
        TheSystemLog() << DateTimeText(Now()) << ":  Warning:  ReportOut received ID " << recipient
                       << " in constructor.\n";
    report_.AddRecipient(recipient);
}

ReportOut::~ReportOut()
{
    (void)AppendObject(file_, report_);
    if (file_ == kReportFile)
        SetNewReportsWaiting(true);
}

void ReportOut::EmitColor()
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const ColorPair wanted = WantedColor();
    // Foreground 14 on background 1 is stored as "^\1E". The four characters count towards the
    // text limit like any others, so a code near the end can be cut short.
    for (char c : {'^', '\\', kHex[wanted.background & 7], kHex[wanted.foreground & 15]})
        report_.Append(c);
    SetCurrentColor(wanted);
}

void ReportOut::PutDevice(char c) { report_.Append(c); }

void ReportOut::AddAllEmpires()
{
    for (int slot = 0; slot < kEmpireSlots; ++slot)
        if (Empires()[static_cast<std::size_t>(slot)].InUse())
            report_.AddRecipient(slot);
}

} // namespace qel
