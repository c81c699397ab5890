#include "maintenance/news_rotation.h"

#include "galaxy/galaxy_news.h"
#include "platform/durable_file.h"
#include "platform/files.h"

namespace qel {

namespace {
constexpr const char* kNewsDirectory = "NEWS";
constexpr int kLastNewsDay = 9;
} // namespace

void RotateDailyNews()
{
    (void)MakeDirectories(kNewsDirectory);
    (void)RemoveIfPresent(NewsFileOfDay(kLastNewsDay));
    for (int day = kLastNewsDay - 1; day >= 0; --day) {
        const std::string from = NewsFileOfDay(day);
        const std::string to = NewsFileOfDay(day + 1);
        // A day that could not move on would otherwise be overwritten.
        if (FileExists(from) && !FileExists(to))
            (void)AtomicRename(from, to);
    }
}

} // namespace qel
