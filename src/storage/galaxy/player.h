#pragma once
// A player: a caller of the bulletin board known to the game, linking the
// BBS user name to the ruler of an empire. Records live in "Data/Player.II",
// 116 bytes each, addressed by player number; they are stored plain.
//
// A Player is built from a player number, which loads its record, and
// writes the record back when it goes out of scope:
//
//     {
//         Player player(number);
//         player.SetRulerName("Zorg");
//     }   // written back here
//
// A player numbered -1 is never stored; a caller that only reads sets the
// number to -1 before the end of use.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/text.h"
#include "terminal/date_time.h"

namespace qel {

class OutputStream;

namespace PlayerLayout {
inline constexpr std::size_t kPlayerNumber = 0;
inline constexpr std::size_t kUserName = 2;
inline constexpr std::size_t kRulerName = 34;
inline constexpr std::size_t kReserved66 = 66;
inline constexpr std::size_t kCreatedTime = 98;
inline constexpr std::size_t kLastVisit = 102;
inline constexpr std::size_t kGender = 106;
inline constexpr std::size_t kPreferencesA = 110;
inline constexpr std::size_t kPreferencesB = 111;
inline constexpr std::size_t kReserved112 = 112;
inline constexpr std::size_t kPlanetInfoMarks = 114;
inline constexpr std::size_t kRecordSize = 116;
} // namespace PlayerLayout

// The player's preferences: the byte (0 = A at offset 110, 1 = B at 111)
// times 8 plus the bit.
enum class PlayerPreference : std::uint8_t {
    ShortMenus = 2,              // spending and planet menus not redrawn
    AskDeposit = 4,              // ask to deposit the rest at the end of a turn
    DepositByDefault = 5,        // the answer defaults to yes (or: always deposit)
    AskDonation = 6,             // ask to donate to the Galactic Coordinator
    DonationByDefault = 7,       // the answer defaults to yes (or: always donate)
    AskAutomaticPayment = 8,     // ask about paying the year's bills automatically
    AutomaticPaymentByDefault = 9,
    MessageAfterBattle = 10,     // attach a message to the loser of a won battle
    ShowReportDates = 11,
    EnterStaysInSpending = 12,   // Enter does not leave the spending menu
};

enum class Gender : std::int32_t { Female = 0, Male = 1 };

class Player {
public:
    static constexpr std::size_t kRecordSize = PlayerLayout::kRecordSize;
    using Bytes = std::array<std::uint8_t, kRecordSize>;

    // A reset record numbered -1, never stored.
    Player();
    // Loads record `number`. One past the last record gives a reset record
    // that is appended when saved; a number beyond that, or a record that
    // cannot be read, is logged and gives a reset record that is not
    // written back.
    explicit Player(int number);
    // Writes the record back unless its number is -1.
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Every field to its reset value, with this number. The record will be
    // written back (unless the number is -1).
    void ResetPlayer(int number);

    int Number() const { return playerNumber; }
    // -1 keeps the record from being written back.
    void SetNumber(int number) { playerNumber = static_cast<std::int16_t>(number); }

    std::string_view UserName() const;
    std::string_view RulerName() const;
    // At most 31 characters, the rest of the 32 bytes zero.
    void SetUserName(std::string_view text);
    void SetRulerName(std::string_view text);
    // A free record has no ruler.
    bool IsFree() const { return rulerName[0] == '\0'; }

    Gender GetGender() const { return gender == 1 ? Gender::Male : Gender::Female; }
    void SetGender(Gender value) { gender = static_cast<std::int32_t>(value); }
    // The pronoun of this player's own gender (kind 0 he/she, 1 him/her,
    // 2 his/her).
    std::string_view Pronoun(int kind) const;

    // "You are Emperor <ruler>." (or "Emperess"), the name in white.
    void ShowWhoAmI(OutputStream& out) const;

    bool Preference(PlayerPreference preference) const;
    void SetPreference(PlayerPreference preference, bool on);
    // Whether the introduction of planet type 0-9 has been shown.
    bool SawPlanetInfo(int type) const;
    void MarkPlanetInfo(int type);

    void Encode(std::uint8_t* out) const;
    void Decode(const std::uint8_t* in);
    Bytes Encoded() const;

    // The stored fields, in record order.
    std::int16_t playerNumber = -1;
    std::array<char, 32> userName{};
    std::array<char, 32> rulerName{};
    std::array<char, 32> reserved66{};
    DateTime createdTime = 0;
    DateTime lastVisit = 0;
    std::int32_t gender = 0;  // 1 male, 0 female
    std::uint8_t preferencesA = 0;
    std::uint8_t preferencesB = 0;
    std::int16_t reserved112 = 0;
    std::uint16_t planetInfoMarks = 0;

private:
    void Load(int number);
    void WriteBack();

    // False for a record whose stored form could not be read: writing the
    // reset stand-in back would destroy it.
    bool writeBack_ = true;
};

// The first record whose user name equals `name` ignoring case, or -1.
int FindPlayerByUserName(std::string_view name);
// The first record without a ruler, or the record count (a new record).
int FindFreePlayer();
// The user names of every record with a ruler, in record order.
void ForEachPlayerName(StringList& list);

// "he"/"she", "him"/"her", "his"/"her" for kinds 0, 1, 2 and gender 1 or
// another; any other kind is logged and gives "??it??".
std::string_view Pronoun(int kind, int gender);
// The pronoun of a random gender, for strangers and anonymous agents.
std::string_view RandomPronoun(int kind);

} // namespace qel
