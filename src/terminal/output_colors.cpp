#include "terminal/output_colors.h"

namespace qel {

OutputColors& TheOutputColors()
{
    static OutputColors colors;
    return colors;
}

} // namespace qel
