#pragma once
// The country settings the C library's locale gives: the thousands and time
// separators. Without a locale setting they are "," and ":".

namespace qel {

// Reads the environment's locale once: its character set, numbers and
// times (LC_CTYPE, LC_NUMERIC, LC_TIME).
void LoadHostLocale();
char HostThousandsSeparator();
char HostTimeSeparator();

} // namespace qel
