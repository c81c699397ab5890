#include "platform/locale_info.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace qel {

namespace {
char thousands = ',';
char timeSeparator = ':';
bool loaded = false;

// The first byte of the hour-minute separator in the locale's time format,
// e.g. "%H:%M:%S" gives ':'; "%H.%M.%S" gives '.'.
char TimeSeparatorOf(const char* format)
{
    for (const char* p = format; p && *p; ++p) {
        if (p[0] == '%' && (p[1] == 'H' || p[1] == 'I') && p[2] && p[2] != '%')
            return p[2];
    }
    return ':';
}
} // namespace

void LoadHostLocale()
{
    if (loaded)
        return;
    loaded = true;
    // Only what the program reads of the locale is loaded: the character
    // set (is the console UTF-8), the thousands separator and the time
    // format. Loading every category cost more than the rest of the start.
    if (!std::setlocale(LC_CTYPE, "") || !std::setlocale(LC_NUMERIC, "") || !std::setlocale(LC_TIME, ""))
        return;
    const lconv* conv = std::localeconv();
    if (conv && conv->thousands_sep && std::strlen(conv->thousands_sep) == 1)
        thousands = conv->thousands_sep[0];
    timeSeparator = TimeSeparatorOf(nl_langinfo(T_FMT));
    // Keep number parsing and printing in the plain C form everywhere else.
    std::setlocale(LC_NUMERIC, "C");
}

char HostThousandsSeparator() { return thousands; }

char HostTimeSeparator() { return timeSeparator; }

} // namespace qel
