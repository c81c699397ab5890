/*
 * Tells the type registry which function supplies each stored class; the static initializer runs
 * just once, however often it is called.
 */
#include "messages/message_classes.h"

#include "messages/message.h"
#include "messages/report.h"
#include "storage/type_registry.h"

namespace qel {

void RegisterMessageClasses()
{
    static const bool registered = [] {
        RegisterClass(kReportClassName, ReportFromRing);
        RegisterClass(kMessageClassName, SharedMessage);
        return true;
    }();
    (void)registered;
}

} // namespace qel
