#include "military/pirate_creation.h"

#include <array>
#include <string>
#include <string_view>

#include "config/resource.h"
#include "config/settings.h"
#include "military/pirate_roster.h"
#include "military/pirate_team.h"
#include "terminal/date_time.h"
#include "terminal/random.h"

namespace qel {

namespace {

constexpr std::array<std::string_view, 19> kFirstWords = {
    "Arcadian", "Galactic", "Extraterrestrial", "Intergalactic", "Infinite", "QEL",    "Solar",
    "Space",    "Storm",    "Xandorian",        "Freedom",       "Planetary", "Doomed", "Compiler",
    "Nemesis",  "Uncertain", "Empire",          "Gooey",         "Runtime"};
constexpr std::array<std::string_view, 17> kSecondWords = {
    "Gangs",  "Invaders", "Looters", "Marauders", "Raiders", "Twins",  "Thieves", "Thugs",  "Babies",
    "Pirates", "Dieters", "Bugs",    "Blobs",     "Nimwits", "Warhogs", "Sharks", "Rogues"};
constexpr std::array<std::uint8_t, kPirateTeams> kDefaultColors = {10, 15, 3, 11, 9, 13, 12, 14, 6};
// The highest colour a healthy team record holds.
constexpr std::int64_t kMaxRecordColor = 15;

// Re-draws are bounded: the generator could in principle keep answering
// with the one step that is no step at all.
constexpr int kMaxStepDraws = 1000;

bool NeedsCreating(const PirateTeam& first)
{
    return first.teamNumber <= 0 || first.Name().empty() || first.color == 0 || first.color > kMaxRecordColor;
}

// rnd(words - 1) + 1, again while it divides `words`; 2 to words - 1.
int Step(int words)
{
    for (int draw = 0; draw < kMaxStepDraws; ++draw) {
        const int step = Rnd(words - 1) + 1;
        if (words % step != 0)
            return step;
    }
    return 2;
}

// The colour resource goes into the record only as a plain foreground:
// a record colour above 15 marks team 1 as broken, so a resource such as
// 30 (yellow on blue) stored there would recreate, and wipe, every team at
// each entry into the galaxy. The resource still colours the team wherever
// it is shown.
std::uint8_t RecordColor(int k)
{
    const std::int64_t color = PirateColorResource(k);
    if (color > 0 && color <= kMaxRecordColor)
        return static_cast<std::uint8_t>(color);
    return kDefaultColors[static_cast<std::size_t>(k - 1)];
}

std::string Words(int first, int second)
{
    return std::string(kFirstWords[static_cast<std::size_t>(first)]) + " "
        + std::string(kSecondWords[static_cast<std::size_t>(second)]);
}

// Whether an active team other than `team` has `word` as the first (or,
// with `first` false, the last) word of its name.
bool WordTaken(std::string_view word, bool first, int team)
{
    for (int k = 1; k <= kPirateTeams; ++k) {
        const PirateTeam& other = Pirate(k);
        if (k == team || !other.IsActive())
            continue;
        const std::string_view name = other.Name();
        if (name.size() <= word.size())
            continue;
        if (first ? name.starts_with(word) && name[word.size()] == ' '
                  : name.ends_with(word) && name[name.size() - word.size() - 1] == ' ')
            return true;
    }
    return false;
}

// A random word of `words`, moved on to the next one no other team uses.
template <std::size_t N>
int FreeWord(const std::array<std::string_view, N>& words, bool first, int team)
{
    int index = Rnd(static_cast<int>(N));
    for (std::size_t tried = 0; tried < N && WordTaken(words[static_cast<std::size_t>(index)], first, team); ++tried)
        index = (index + 1) % static_cast<int>(N);
    return index;
}

} // namespace

void NamePirateTeams(int i, int j, int a, int b)
{
    constexpr int kFirst = static_cast<int>(kFirstWords.size());
    constexpr int kSecond = static_cast<int>(kSecondWords.size());
    i = ((i % kFirst) + kFirst) % kFirst;
    j = ((j % kSecond) + kSecond) % kSecond;
    for (int k = 1; k <= kPirateTeams; ++k) {
        PirateTeam& team = Pirate(k);
        ResetPirateTeam(team);
        team.teamNumber = static_cast<std::int16_t>(k);
        const std::string resource = PirateNameResource(k);
        team.SetName(resource.empty() ? Words(i, j) : resource);
        team.color = RecordColor(k);
        i = (i + a) % kFirst;
        j = (j + b) % kSecond;
    }
}

bool CreatePirateTeams()
{
    // A fixed "Random.Seed" makes a game reproducible; the clock would undo it.
    if (Resource(Setting::RandomSeed).AsInt() == 0)
        SeedRandom(static_cast<std::uint32_t>(Now()));
    if (!NeedsCreating(Pirate(1)))
        return false;
    const int i = Rnd(static_cast<int>(kFirstWords.size()));
    const int j = Rnd(static_cast<int>(kSecondWords.size()));
    const int a = Step(static_cast<int>(kFirstWords.size()));
    const int b = Step(static_cast<int>(kSecondWords.size()));
    NamePirateTeams(i, j, a, b);
    return true;
}

std::string RenewPirateTeam(int k)
{
    PirateTeam& team = Pirate(k);
    ResetPirateTeam(team);
    team.teamNumber = static_cast<std::int16_t>(k);
    const std::string resource = PirateNameResource(k);
    if (resource.empty()) {
        const int first = FreeWord(kFirstWords, true, k);
        team.SetName(Words(first, FreeWord(kSecondWords, false, k)));
    } else {
        team.SetName(resource);
    }
    team.color = RecordColor(k);
    return std::string(team.Name());
}

} // namespace qel
