/*
 * Keeps one stored player in memory from the load in the constructor to the write-back in the
 * destructor, opening the player file afresh for each. The number and writeBack_ together decide
 * whether the destructor stores anything: -1 or a false flag stops it. ResetPlayer turns the flag
 * on, so code that clears it must do so after the reset. The searches by name and for a free
 * record read the whole file and work on the raw bytes, without building a Player.
 */
#include "storage/galaxy/player.h"

#include <string>
#include <vector>

#include "storage/galaxy/galaxy_files.h"
#include "storage/record_bytes.h"
#include "storage/record_file.h"
#include "terminal/output_stream.h"
#include "terminal/random.h"
#include "terminal/system_log.h"

namespace qel {

namespace L = PlayerLayout;

namespace {

// Reset preferences: ask about deposits and donations with yes as the
// default, ask about automatic payment with yes as the default.
constexpr std::uint8_t kResetPreferencesA = 0xF0;
// 0xF0 sets bits 4 to 7 of byte A, the deposit and donation preferences; 0x03 sets bits 0 and 1 of
// byte B, which are preferences 8 and 9.
constexpr std::uint8_t kResetPreferencesB = 0x03;

void Log(const std::string& line) { TheSystemLog() << line << '\n'; }

struct PlayerFile {
    std::vector<Player::Bytes> records;  // empty when they cannot be read
    int count = 0;
};

// Every record of the player file; a trailing part of a record is no record.
PlayerFile ReadAllPlayers()
{
    PlayerFile players;
    RecordFile file;
    if (!file.Open(kPlayerFile, static_cast<std::int32_t>(Player::kRecordSize)))
        return players;
    players.count = file.Count();
    players.records.resize(static_cast<std::size_t>(players.count));
    // A failed read drops the records but keeps the count, which FindFreePlayer still needs to
    // name the place after the last record.
    if (players.count > 0 && !file.Read(0, players.records.data(), players.count))
        players.records.clear();
    return players;
}

// Stops at 32 characters, so a name that fills its field without a terminator does not run on into
// the ruler name. The view points into `record` and is valid only as long as it is.
std::string_view UserNameOf(const Player::Bytes& record)
{
    const char* text = reinterpret_cast<const char*>(record.data() + L::kUserName);
    std::size_t length = 0;
    while (length < 32 && text[length] != '\0')
        ++length;
    return std::string_view(text, length);
}

bool HasRuler(const Player::Bytes& record) { return record[L::kRulerName] != 0; }

} // namespace

Player::Player() { ResetPlayer(-1); }

Player::Player(int number) { Load(number); }

Player::~Player() { WriteBack(); }

void Player::Load(int number)
{
    // Resetting to -1 first means that each early return before the next reset leaves a player
    // that is never stored.
    ResetPlayer(-1);
    if (number == -1)
        return;
    RecordFile file;
    const bool opened = file.Open(kPlayerFile, static_cast<std::int32_t>(kRecordSize));
    const std::int32_t count = file.Count();
    // A number equal to the count is allowed: with 5 records, 0 to 4 exist, 5 is a new record to
    // append and 6 is refused.
    if (number < 0 || number > count) {
        Log("Tried to open non-existent player #" + std::to_string(number) + "!");
        return;
    }
    Bytes bytes{};
    const bool read = file.Read(number, bytes.data());
    file.Close();
    if (!read && number != count) {
        Log("Error reading player #" + std::to_string(number) + "!");
        // The record is there but unknown: a reset stand-in must never be
        // written over it.
        ResetPlayer(number);
        writeBack_ = false;
        return;
    }
    if (read) {
        Decode(bytes.data());
        // The record's place in the file says whose it is; a damaged number
        // field must not send the write-back over another player.
        playerNumber = static_cast<std::int16_t>(number);
    }
    // A record without a ruler is reset as well, so a new player does not inherit the old user
    // name, preferences or marks.
    if (!read || IsFree())
        ResetPlayer(number);
    // Without the file nothing can be saved either; keep it that way even
    // if the file can be opened by the time the player goes out of scope.
    writeBack_ = opened;
}

void Player::WriteBack()
{
    if (playerNumber == -1 || !writeBack_)
        return;
    RecordFile file;
    if (!file.Open(kPlayerFile, static_cast<std::int32_t>(kRecordSize)))
        return;
    // The number can have changed since the load through SetNumber, and the file may have a
    // different count by now, so the range is checked again. A number equal to the count appends.
    if (playerNumber < 0 || playerNumber > file.Count()) {
        Log("Error writing invalid player #" + std::to_string(playerNumber) + "!");
        return;
    }
    Bytes bytes = Encoded();
    if (file.Write(playerNumber, bytes.data()))
        (void)file.Sync();
}

void Player::ResetPlayer(int number)
{
    const DateTime now = Now();
    playerNumber = static_cast<std::int16_t>(number);
    userName.fill('\0');
    rulerName.fill('\0');
    reserved66.fill('\0');
    createdTime = now;
    lastVisit = now;
    gender = 0;
    preferencesA = kResetPreferencesA;
    preferencesB = kResetPreferencesB;
    reserved112 = 0;
    planetInfoMarks = 0;
    writeBack_ = true;
}

std::string_view Player::UserName() const { return FieldText(userName); }
std::string_view Player::RulerName() const { return FieldText(rulerName); }
void Player::SetUserName(std::string_view text) { SetFieldText(userName, text); }
void Player::SetRulerName(std::string_view text) { SetFieldText(rulerName, text); }

// The qualification is needed: inside the class, the plain name finds this one-argument member and
// hides the free function.
std::string_view Player::Pronoun(int kind) const { return qel::Pronoun(kind, gender); }

void Player::ShowWhoAmI(OutputStream& out) const
{
    out << NormalColor << "You are " << (gender == 1 ? "Emperor" : "Emperess") << ' ' << ColorPair(15)
        << RulerName() << NormalColor << '.';
}

bool Player::Preference(PlayerPreference preference) const
{
    // Preference 10 is not below 8, so it is read from byte B at bit 10 % 8 = 2.
    const auto bit = static_cast<unsigned>(preference);
    const std::uint8_t byte = bit < 8 ? preferencesA : preferencesB;
    return (byte >> (bit % 8)) & 1u;
}

void Player::SetPreference(PlayerPreference preference, bool on)
{
    const auto bit = static_cast<unsigned>(preference);
    // A reference, so that the assignment below changes the stored field. Turning on preference 2
    // in 0xF0 uses mask 0x04 and gives 0xF4.
    std::uint8_t& byte = bit < 8 ? preferencesA : preferencesB;
    const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
    byte = static_cast<std::uint8_t>(on ? byte | mask : byte & ~mask);
}

bool Player::SawPlanetInfo(int type) const
{
    // The range test comes first because shifting by a negative or too large count is undefined; a
    // type outside 0-9 counts as not seen.
    return type >= 0 && type < 10 && ((planetInfoMarks >> type) & 1u);
}

void Player::MarkPlanetInfo(int type)
{
    if (type >= 0 && type < 10)
        planetInfoMarks = static_cast<std::uint16_t>(planetInfoMarks | (1u << type));
}

namespace {

// Encode and Decode both use this table, so moving or resizing an entry changes how existing
// player files are read.
constexpr auto kFields = RecordFields<Player>(
    Field<&Player::playerNumber>(L::kPlayerNumber, 2),
    Field<&Player::userName>(L::kUserName, 32),
    Field<&Player::rulerName>(L::kRulerName, 32),
    Field<&Player::reserved66>(L::kReserved66, 32),
    Field<&Player::createdTime>(L::kCreatedTime, 4),
    Field<&Player::lastVisit>(L::kLastVisit, 4),
    Field<&Player::gender>(L::kGender, 4),
    Field<&Player::preferencesA>(L::kPreferencesA, 1),
    Field<&Player::preferencesB>(L::kPreferencesB, 1),
    Field<&Player::reserved112>(L::kReserved112, 2),
    Field<&Player::planetInfoMarks>(L::kPlanetInfoMarks, 2));
static_assert(FieldsTileRecord(kFields, L::kRecordSize));

} // namespace

void Player::Encode(std::uint8_t* out) const { EncodeFields(*this, out, kFields); }

void Player::Decode(const std::uint8_t* in) { DecodeFields(*this, in, kFields); }

Player::Bytes Player::Encoded() const
{
    Bytes bytes{};
    Encode(bytes.data());
    return bytes;
}

static_assert(L::kPlanetInfoMarks + 2 == L::kRecordSize);

int FindPlayerByUserName(std::string_view name)
{
    const std::vector<Player::Bytes> records = ReadAllPlayers().records;
    for (std::size_t n = 0; n < records.size(); ++n) {
        // Records without a ruler are compared too, unlike in ForEachPlayerName.
        if (EqualsIgnoreCase(UserNameOf(records[n]), name))
            return static_cast<int>(n);
    }
    return -1;
}

int FindFreePlayer()
{
    // When the records cannot be read, a new one at the end is the only
    // number that is surely free.
    const PlayerFile players = ReadAllPlayers();
    for (std::size_t n = 0; n < players.records.size(); ++n) {
        if (!HasRuler(players.records[n]))
            return static_cast<int>(n);
    }
    // With 3 records that all have rulers this gives 3, the one number past the end that Load
    // accepts as a new record.
    return players.count;
}

void ForEachPlayerName(StringList& list)
{
    // Binding the loop to the member keeps the whole temporary PlayerFile alive until the loop
    // ends.
    for (const Player::Bytes& record : ReadAllPlayers().records) {
        if (HasRuler(record))
            list.Add(String(UserNameOf(record)));
    }
}

std::string_view Pronoun(int kind, int gender)
{
    const bool male = gender == 1;
    switch (kind) {
    case 0: return male ? "he" : "she";
    case 1: return male ? "him" : "her";
    case 2: return male ? "his" : "her";
    default:
        Log("Unknown pronountype in Pronoun(" + std::to_string(kind) + ")");
        return "??it??";
    }
}

// Pronoun takes 1 as male and any other value as female, so no result of Rnd needs a range check.
std::string_view RandomPronoun(int kind) { return Pronoun(kind, Rnd(2)); }

} // namespace qel
