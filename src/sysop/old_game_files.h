#pragma once
// What a game reset clears of the old game: the ten daily news files, the
// stream files of the collections that grow and shrink, and a fresh start
// of today's news.
#include <array>

namespace qel {

// The stream files a reset empties, in the order it empties them.
inline constexpr std::array<const char*, 6> kOldGameStreams = {
    "Data/Event", "Data/Report", "Data/Message", "Data/CovertOp", "Data/Battles", "Data/Trading",
};

// Deletes the ten daily news files; a missing one is no error.
void DeleteDailyNews();

// Starts today's news with the masthead and "The game was reset.".
void WriteResetNews();

// Empties every stream of kOldGameStreams (a file that is missing is
// created empty).
void EmptyOldGameStreams();

} // namespace qel
