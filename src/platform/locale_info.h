#pragma once
// The country settings the C library's locale gives: the thousands and time
// separators. Without a locale setting they are "," and ":".

namespace qel {

// Reads the environment's locale once: its character set, numbers and
// times (LC_CTYPE, LC_NUMERIC, LC_TIME).
void LoadHostLocale();
char HostThousandsSeparator();
char HostTimeSeparator();

// What a locale's settings give: its thousands separator when that is one
// byte, else `fallback`; the byte after the hour in its time format
// ("%H:%M:%S" gives ':', "%H.%M.%S" gives '.'), else ':'.
char ThousandsSeparatorOf(const char* separator, char fallback);
char TimeSeparatorOf(const char* format);

} // namespace qel
