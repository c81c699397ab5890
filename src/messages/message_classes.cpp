#include "messages/report.h"
#include "storage/type_registry.h"

namespace qel {

void RegisterMessageClasses()
{
    static const bool registered = [] {
        RegisterClass(kReportClassName, ReportFromRing);
        return true;
    }();
    (void)registered;
}

} // namespace qel
