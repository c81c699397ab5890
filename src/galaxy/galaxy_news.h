#pragma once
// The galaxy menu's two views of the news: what is new to an empire, and
// the whole news of one of the last ten days.
#include <string>

#include "empire/empire.h"
#include "messages/news_reader.h"

namespace qel {

// The news written since the empire last looked, oldest day first; the
// empire has then seen everything up to now.
void ShowNewNews(Empire& empire);

// Asks for a day 0-9 and shows that day's news.
void ShowDailyNews();

} // namespace qel
