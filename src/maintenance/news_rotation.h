#pragma once
// The ten daily news files move on by a day: today's news becomes
// yesterday's, and the news of nine days ago is dropped.
namespace qel {

// Drops day 9 and moves each of the days 8 down to 0 to the next number. A
// file that cannot be moved stays where it is, and no file is moved over
// one that is still in the way.
void RotateDailyNews();

} // namespace qel
