/*
 * Prints the line that tells a ruler how much aid has been received, if there was any.
 */
#include "empire/coordinator_aid.h"
#include "empire/report_text.h"
#include "terminal/output_stream.h"

namespace qel {

void ReportCoordinatorAid(std::int64_t credits, OutputStream& out)
{
    if (credits > 0) {
        Highlight(out << "You receive ", credits) << " credits from the Galactic Coordinator!\n";
    }
}

} // namespace qel
