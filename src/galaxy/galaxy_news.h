#pragma once
// The galaxy menu's two views of the news: what is new to an empire, and
// the whole news of one of the last ten days.
#include <string>

#include "terminal/date_time.h"
#include "messages/news_reader.h"

namespace qel {

// The news written since `seen` (an empire's `newsSeenTime`), oldest day
// first. Returns the time the news has then been seen up to, now; the
// caller stores it in the empire as it stands after the pauses.
DateTime ShowNewNews(DateTime seen);

// Asks for a day 0-9 and shows that day's news.
void ShowDailyNews();

} // namespace qel
