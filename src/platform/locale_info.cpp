#include "platform/locale_info.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace qel {

namespace {
char thousands = ',';
char timeSeparator = ':';
bool loaded = false;
} // namespace

char TimeSeparatorOf(const char* format)
{
    for (const char* p = format; p && *p; ++p) {
        if (p[0] == '%' && (p[1] == 'H' || p[1] == 'I') && p[2] && p[2] != '%')
            return p[2];
    }
    return ':';
}

char ThousandsSeparatorOf(const char* separator, char fallback)
{
    return separator && std::strlen(separator) == 1 ? separator[0] : fallback;
}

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
    thousands = ThousandsSeparatorOf(conv ? conv->thousands_sep : nullptr, thousands);
    timeSeparator = TimeSeparatorOf(nl_langinfo(T_FMT));
    // Keep number parsing and printing in the plain C form everywhere else.
    std::setlocale(LC_NUMERIC, "C");
}

char HostThousandsSeparator() { return thousands; }

char HostTimeSeparator() { return timeSeparator; }

} // namespace qel
