#pragma once
// Telling the sysop about switches that tried to give a resource a number
// or a text. The switches are read long before the system log can be
// written, so the telling waits until start-up calls for it.
#include <string>

#include "config/resource.h"

namespace qel {

// "Warning:  switch -TimeOut=30 ignored: ..." for one refused switch.
std::string RefusedSwitchText(const RefusedSwitch& refused);

// Each refused switch of the command line, on the local console and as a
// line of the system log.
void ReportRefusedSwitches();

// Each resource file that was refused unread (a FIFO, a device, a file
// larger than the limit), on the local console and in the system log.
void ReportRefusedResourceFiles();

// A file the program writes that is no regular file (a link, FIFO or
// device at its name): the refusal line on the local console and in the
// system log, or on standard error when the system log itself is refused.
void ReportRefusedWrite(const std::string& path, const std::string& line);

} // namespace qel
