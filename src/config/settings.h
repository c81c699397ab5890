/*
 * Holds a compile-time array of setting rows and declares the functions that turn a row into a
 * ResourceKey or a line of documentation. An enum entry serves as an index: Row casts it to a
 * position in kRows, so enum and array must keep the same order, which is checked during
 * compilation. Defaults that depend on a family member or on the reading place sit in a second
 * array, which VariantDefault searches before it falls back on the row. Adding a setting takes an
 * enum entry and a row at the same position, plus variants where its members differ.
 */
#pragma once
// The table of settings: every resource the program reads, with its
// default, the values it takes and what it does. Code reads a setting by
// its entry here (Resource(Setting::TimeOut)), so a name or a default
// cannot differ between the code and what `qel --resources` and
// docs/resources.md tell the sysop.
//
// A family of names built at run time ("Pirate<n>.Name") is one row; its
// name is a pattern whose <...> parts are filled in by the reader.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "config/resource.h"

namespace qel {

// Entries in the order of kSettings.
enum class Setting {
    // The caller's line and the visit
    Local, Stdio, Raw, UTF8, SerialDevice, LineSendTimeOut, LockBaudRate, DoorAlias, Ansi, IBMCharacters,
    // Values count up from zero, so TimeOut is 10 and its row has to be kRows[10]. A name put in
    // the middle of the enum moves every later value up by one, and its row must go in at the same
    // place.
    TimeOut, CheckTimeLimit, StrictTime, UserBreak, GameLog,
    // What the caller sees
    SpecialEffects, OutputInternationalAsk, OutputComma, OutputTimeSeparator, OutputTime24Hour,
    // OutputColor is one entry for four resources, Output.Number.Color, Output.Bracket.Color,
    // Output.Bold.Color and Output.Empire.Color. Reading one takes the overload of Resource with
    // parts; without them the key would carry the raw pattern as its name.
    OutputTranslationFile, OutputColor, OutputLeftBracket, OutputRightBracket,
    // The local screen
    SystemStatusBars, StatusBarBackground, StatusBarGameName, SystemBlankLocalScreen, SystemMultitasker,
    // The program
    Flavor, RandomSeed, SystemSaveOften, SystemLocalOnly, ResetDefaults, LogVisits,
    // The game's rules
    GameInactiveTimeOut, DeleteDeadPlayers, SpendingMilitary, Lottery, BankInvestments, BankPlayerInvestments,
    FoodMarketName, Trading, TradeExpire, Messages, MessagesAnonymous, Diplomacy, TreatyNeutrality,
    TreatyFreeTrade, TreatyMinorAlliance, TreatyArmedDefense, TreatyCruiserDefense, TreatyTotalDefense,
    // AttacksMaximum defaults to -1, which its row gives as no limit. Zero is not the "off" value
    // here, unlike in LockBaudRate.
    TreatyCustom, TreatyBreak, AttacksMaximum, AttacksConventional, AttacksGuerilla, AttacksPirateRaid,
    // PirateName and PirateColor are families without entries in kVariants, so every member gets
    // the row's default. An empty name or a colour of 0 is what the table describes as the team's
    // own, and a reader of these keys has to treat them that way.
    AttacksPirateSpy, AttacksNuclear, AttacksChemical, AttacksPsionic, PirateName, PirateColor,
    PointsSolarMaster, PointsPlanetMaster, PointsWeaponsMaster,
    // News
    NewsAttackVictim, NewsCivilWar, NewsFailedCovertOps, NewsPirateRaids, NewsFileAnsi, NewsFileText,
    // Scores
    ScoresFileAnsi, ScoresFileText, ScoresColorsTitle, ScoresColorsLine, ScoresColorsKey, ScoresColorsBrackets,
    // The member is passed as text, not as a number: column 2 is read with the part "2", which
    // makes the name Scores.Colors.Col2 and finds the default 14.
    ScoresColorsCol,
    // Menus
    MenuTitle, MenuColors, MenuColumns, MenuItemName, MenuItemColors,
    // Several nodes
    NodesShared, NodesTiming,
    // Web pages
    WebDirectory, WebTitle, WebAddress,
    // No setting but the number of them, and the size of kRows, so it must stay last. It has no
    // row and must not be passed to Row or to the key functions.
    Count
};

// How a value is read: as yes or no, a number, a colour number, a text, or
// a list of items.
enum class SettingKind { YesNo, Number, Color, Text, List };

// Rows are written as positional aggregates, so the order of these fields is part of the table:
// moving or inserting one shifts the values of every row. The texts are views that own nothing;
// kRows points them at literals and constants that last as long as the program. A row has room for
// a number and a text, its kind tells which of them is the default, and the other is filled with 0
// or {}.
struct SettingRow {
    // Repeats the row's position. Row never searches for it; it is there so that RowsInOrder can
    // compare it with the index, and so that VariantDefaults can match a row with its variants.
    Setting id;
    // SettingsDocument opens a new heading whenever this differs from the row before, so the rows
    // of a group have to stand together in kRows. A news row between two rows of the game's rules
    // would print the rules heading twice.
    std::string_view group;      // the heading the row is listed under
    // Each <...> takes one part, in order, and the word inside the brackets is for the reader of
    // the document only. "Menu.<name>.<id>.Name" with "System" and "A" becomes
    // "Menu.System.A.Name". A "<" in the name is also what makes VariantDefaults list the variants
    // as members rather than as places, so a fixed name must not contain one.
    std::string_view name;       // or a pattern with <...> parts
    // Decides which ResourceKey constructor is used and how the default is printed: Text and List
    // go by `text`, the other three by `number`.
    SettingKind kind;
    // Yes is 1 and no is 0, but Ansi and IBMCharacters hold -1 for "as the drop file says". Code
    // that handles YesNo rows in general must not expect only two values.
    std::int64_t number;         // the default of YesNo, Number and Color rows
    // A List default is handed over as one string, by the same constructor as a Text default. An
    // empty text is printed as "(empty)", any other in double quotes.
    std::string_view text;       // the default of Text and List rows
    // Prose for the Values column. The functions of this table only print it, so a changed range
    // has to be changed in the code that reads the setting as well.
    std::string_view values;     // the values it takes
    std::string_view meaning;
    // Comes before variants and kind when the default is printed, and has no effect on the default
    // a key gets. MenuTitle uses it to show "(unset)" where its empty text would give "(empty)".
    // The initializer lets most rows leave the field out.
    std::string_view shownDefault = {};  // told instead of the default when the run decides it
};

// A default that differs by member of a family ("Scores.Colors.Col<n>") or
// by the place that reads it.
struct SettingVariant {
    // A setting may have several entries, one for each member, or none at all.
    Setting id;
    // Compared letter by letter, case included, with the reader's parts joined by "." or with the
    // place. "Empire" finds its colour 15, while "empire" would get the row's default 0.
    std::string_view variant;  // the member, or the place
    // Only a number, so Text and List settings cannot have a default that differs by member or
    // place.
    std::int64_t number;
};

// The place of a default of its own: the empire choosers' listings.
inline constexpr std::string_view kInEmpireChoosers = "empire choosers";

namespace settings_rows {

// The rows share these constants because headings are compared by their text: a group spelled
// differently in one row would open a heading of its own.
constexpr std::string_view kLineGroup = "The caller's line and the visit";
constexpr std::string_view kLookGroup = "What the caller sees";
constexpr std::string_view kLocalGroup = "The local screen";
constexpr std::string_view kProgramGroup = "The program";
constexpr std::string_view kRulesGroup = "The game's rules";
constexpr std::string_view kNewsGroup = "News";
constexpr std::string_view kScoresGroup = "Scores";
constexpr std::string_view kMenuGroup = "Menus";
constexpr std::string_view kNodesGroup = "Several nodes";
constexpr std::string_view kWebGroup = "Web pages";

constexpr std::string_view kYesNo = "yes or no";
// For colours without a background part. StatusBar.Background and Pirate<n>.Color take other
// ranges and spell them out in their rows.
constexpr std::string_view kForeground = "colour 0-15";

using K = SettingKind;
using S = Setting;

// clang-format off
inline constexpr std::array<SettingRow, static_cast<std::size_t>(Setting::Count)> kRows{{
    {S::Local, kLineGroup, "Local", K::YesNo, 0, {}, kYesNo,
     "a local visit at the console, whatever the drop file says"},
    {S::Stdio, kLineGroup, "Stdio", K::YesNo, 0, {}, kYesNo,
     "the caller is on standard input and output, whatever the drop file says"},
    {S::Raw, kLineGroup, "Raw", K::YesNo, 0, {}, kYesNo,
     "no telnet handling on the caller's socket (rlogin, SSH pass-through)"},
    {S::UTF8, kLineGroup, "UTF8", K::YesNo, 0, {}, kYesNo,
     "the caller's terminal speaks UTF-8: code page 437 is turned into UTF-8 and back"},
    {S::SerialDevice, kLineGroup, "Serial.Device", K::Text, 0, "", "a device path; empty: `/dev/ttyS<port-1>`",
     "the device opened as the caller's serial line, whatever port the drop file names"},
    {S::LineSendTimeOut, kLineGroup, "Line.SendTimeOut", K::Number, 30, {}, "seconds, 1-86400 (others: 30)",
     "a write to the caller that gets no byte through for this long is a line dropped while sending (exit code 2)"},
    {S::LockBaudRate, kLineGroup, "LockBaudRate", K::Number, 0, {}, "0 (off) or a speed, 300-65535",
     "the line speed the game counts with instead of the drop file's"},
    {S::DoorAlias, kLineGroup, "Door.Alias", K::YesNo, 0, {}, kYesNo,
     "the caller is named by the alias where the drop file has one"},
    {S::Ansi, kLineGroup, "Ansi", K::YesNo, -1, {}, "yes, no, or -1: as the drop file says",
     "the caller gets ANSI colour", "as the drop file says"},
    {S::IBMCharacters, kLineGroup, "IBMCharacters", K::YesNo, -1, {}, "yes, no, or -1: as the drop file says",
     "the caller gets the IBM character set (otherwise it goes with ANSI)", "as the drop file says"},
    {S::TimeOut, kLineGroup, "TimeOut", K::Number, 60, {}, "seconds",
     "seconds without a key before the caller is warned; the visit ends 30 seconds after that time "
     "(inactivity time-out, exit code 2)"},
    {S::CheckTimeLimit, kLineGroup, "CheckTimeLimit", K::YesNo, 1, {}, kYesNo,
     "the caller's time limit from the drop file counts; no: no time limit"},
    {S::StrictTime, kLineGroup, "StrictTime", K::YesNo, 0, {}, kYesNo,
     "the time limit is also checked while the caller thinks, not only at a key"},
    {S::UserBreak, kLineGroup, "UserBreak", K::YesNo, 1, {}, kYesNo,
     "control-C from the caller asks \"Break out of Program?\"; no: it is an ordinary key"},
    {S::GameLog, kLineGroup, "Game.Log", K::Text, 0, "", "a file name; empty: none",
     "a file that records everything the caller sees, without colours"},

    {S::SpecialEffects, kLookGroup, "SpecialEffects", K::YesNo, 0, {}, kYesNo,
     "the small animations of the yes/no and pause prompts"},
    {S::OutputInternationalAsk, kLookGroup, "Output.InternationalAsk", K::YesNo, 0, {}, kYesNo,
     "yes/no questions show [1/0] instead of [Y/N]"},
    {S::OutputComma, kLookGroup, "Output.Comma", K::YesNo, 1, {}, "yes, no, or one character",
     "yes: numbers get the system's thousands separator; one character: that separator; no: none"},
    {S::OutputTimeSeparator, kLookGroup, "Output.Time.Separator", K::Text, 0, "", "one character; empty: the system's",
     "the separator of hours and minutes"},
    {S::OutputTime24Hour, kLookGroup, "Output.Time.24Hour", K::YesNo, 0, {}, kYesNo,
     "times in 24-hour form instead of 9:31pm"},
    {S::OutputTranslationFile, kLookGroup, "Output.TranslationFile", K::Text, 0, "", "a file name; empty: none",
     "a file of (from, to) text pairs every text written passes through"},
    {S::OutputColor, kLookGroup, "Output.<what>.Color", K::Color, 0, {},
     "`<what>`: Number, Bracket, Bold, Empire; colour 0-15",
     "the colour of numbers, of the brackets around hot keys, of hot-key letters, of empire names"},
    {S::OutputLeftBracket, kLookGroup, "Output.LeftBracket", K::Text, 0, "[", "one character",
     "the character a visit's menus write before a hot key (the sysop's run modes write <)"},
    {S::OutputRightBracket, kLookGroup, "Output.RightBracket", K::Text, 0, "]", "one character",
     "the character a visit's menus write after a hot key (the sysop's run modes write >)"},

    {S::SystemStatusBars, kLocalGroup, "System.StatusBars", K::YesNo, 1, {}, kYesNo,
     "the sysop's status bars on the local screen"},
    {S::StatusBarBackground, kLocalGroup, "StatusBar.Background", K::Color, 2, {}, "colour 0-7",
     "the background colour of the status bars"},
    {S::StatusBarGameName, kLocalGroup, "StatusBar.Game.Name", K::Text, 0, "", "a text",
     "a name shown in the status bar after the program's"},
    {S::SystemBlankLocalScreen, kLocalGroup, "System.BlankLocalScreen", K::YesNo, 0, {}, kYesNo,
     "a remote visit is not shown on the local screen (and the local keyboard cannot type for the caller)"},
    {S::SystemMultitasker, kLocalGroup, "System.Multitasker", K::YesNo, 0, {}, kYesNo,
     "the local screen tells of the multitasking time-slicer at the start of a visit"},

    {S::Flavor, kProgramGroup, "Flavor", K::Text, 0, "0", "a directory name; empty: none",
     "the flavour directory `flavors/<Flavor>/` with its resource.dat and screen files"},
    {S::RandomSeed, kProgramGroup, "Random.Seed", K::Number, 0, {}, "a number; 0: from the clock",
     "a fixed seed for the random source, so that a game can be played again exactly"},
    {S::SystemSaveOften, kProgramGroup, "System.SaveOften", K::YesNo, 0, {}, kYesNo,
     "the galaxy is saved after every step of a turn, not only when play ends"},
    {S::SystemLocalOnly, kProgramGroup, "System.LocalOnly", K::YesNo, 0, {}, kYesNo,
     "a game reset makes a local-only game"},
    {S::ResetDefaults, kProgramGroup, "Reset.Defaults", K::YesNo, 0, {}, kYesNo,
     "qel Reset answers every question with its default, resets the game and ends"},
    {S::LogVisits, kProgramGroup, "Log.Visits", K::YesNo, 1, {}, kYesNo,
     "SYSOP.LOG records every visit's start and end, each maintenance pass and each export; no: errors only"},

    {S::GameInactiveTimeOut, kRulesGroup, "Game.InactiveTimeOut", K::Number, 10, {}, "days",
     "an empire whose ruler has not played for this many days is removed by daily maintenance"},
    {S::DeleteDeadPlayers, kRulesGroup, "DeleteDeadPlayers", K::YesNo, 1, {}, kYesNo,
     "dead and inactive empires are removed; no: no empire is ever removed"},
    {S::SpendingMilitary, kRulesGroup, "Spending.Military", K::YesNo, 1, {}, kYesNo,
     "military units can be bought (they can always be sold)"},
    {S::Lottery, kRulesGroup, "Lottery", K::YesNo, 1, {}, kYesNo, "the lottery"},
    {S::BankInvestments, kRulesGroup, "Bank.Investments", K::YesNo, 1, {}, kYesNo, "the bank's investments"},
    {S::BankPlayerInvestments, kRulesGroup, "Bank.PlayerInvestments", K::YesNo, 1, {}, kYesNo,
     "investments in other empires (bonds)"},
    {S::FoodMarketName, kRulesGroup, "FoodMarket.Name", K::Text, 0, "the Solar Food Market", "a text",
     "the name of the food market"},
    {S::Trading, kRulesGroup, "Trading", K::YesNo, 1, {}, kYesNo, "trading fleets between empires"},
    {S::TradeExpire, kRulesGroup, "Trade.Expire", K::Number, 4, {}, "days",
     "days until a trading fleet that was not answered expires"},
    {S::Messages, kRulesGroup, "Messages", K::YesNo, 1, {}, kYesNo,
     "messages between rulers; no: none are sent, shown or offered"},
    {S::MessagesAnonymous, kRulesGroup, "Messages.Anonymous", K::YesNo, 1, {}, kYesNo,
     "a message may be sent anonymously"},
    {S::Diplomacy, kRulesGroup, "Diplomacy", K::YesNo, 1, {}, kYesNo, "treaties between empires"},
    {S::TreatyNeutrality, kRulesGroup, "Treaty.Neutrality", K::YesNo, 1, {}, kYesNo,
     "the neutrality/peace treaty is offered"},
    {S::TreatyFreeTrade, kRulesGroup, "Treaty.FreeTrade", K::YesNo, 1, {}, kYesNo,
     "the free trade agreement is offered"},
    {S::TreatyMinorAlliance, kRulesGroup, "Treaty.MinorAlliance", K::YesNo, 1, {}, kYesNo,
     "the minor alliance pact is offered"},
    {S::TreatyArmedDefense, kRulesGroup, "Treaty.ArmedDefense", K::YesNo, 1, {}, kYesNo,
     "the armed defense pact is offered"},
    {S::TreatyCruiserDefense, kRulesGroup, "Treaty.CruiserDefense", K::YesNo, 1, {}, kYesNo,
     "the cruiser protection plan is offered"},
    {S::TreatyTotalDefense, kRulesGroup, "Treaty.TotalDefense", K::YesNo, 1, {}, kYesNo,
     "the total defense pact is offered"},
    {S::TreatyCustom, kRulesGroup, "Treaty.Custom", K::YesNo, 1, {}, kYesNo,
     "a treaty of the ruler's own terms is offered"},
    {S::TreatyBreak, kRulesGroup, "Treaty.Break", K::YesNo, 1, {}, kYesNo, "a treaty can be broken"},
    {S::AttacksMaximum, kRulesGroup, "Attacks.Maximum", K::Number, -1, {}, "a number; -1: no limit",
     "attacks on empires a ruler may make in one day's turns"},
    {S::AttacksConventional, kRulesGroup, "Attacks.Conventional", K::YesNo, 1, {}, kYesNo,
     "the conventional invasion"},
    {S::AttacksGuerilla, kRulesGroup, "Attacks.Guerilla", K::YesNo, 1, {}, kYesNo, "the guerilla ambush"},
    {S::AttacksPirateRaid, kRulesGroup, "Attacks.PirateRaid", K::YesNo, 1, {}, kYesNo, "raids on the pirates"},
    {S::AttacksPirateSpy, kRulesGroup, "Attacks.PirateSpy", K::YesNo, 1, {}, kYesNo, "spying on the pirates"},
    {S::AttacksNuclear, kRulesGroup, "Attacks.Nuclear", K::YesNo, 1, {}, kYesNo,
     "arms traders offer nuclear weapons; no: none are sold (one already held can still be used)"},
    {S::AttacksChemical, kRulesGroup, "Attacks.Chemical", K::YesNo, 1, {}, kYesNo,
     "arms traders offer chemical weapons"},
    {S::AttacksPsionic, kRulesGroup, "Attacks.Psionic", K::YesNo, 1, {}, kYesNo,
     "arms traders offer psionic weapons"},
    {S::PirateName, kRulesGroup, "Pirate<n>.Name", K::Text, 0, "", "`<n>`: team 1-9; a text; empty: the team's own",
     "the name pirate team n is shown by"},
    {S::PirateColor, kRulesGroup, "Pirate<n>.Color", K::Color, 0, {},
     "`<n>`: team 1-9; a colour byte 1-255 (foreground + 16 x background); 0: the team's own",
     "the colour of pirate team n's name"},
    {S::PointsSolarMaster, kRulesGroup, "Points.SolarMaster", K::Number, 5, {}, "points",
     "tournament points for the day's Solar Master"},
    {S::PointsPlanetMaster, kRulesGroup, "Points.PlanetMaster", K::Number, 1, {}, "points",
     "tournament points for the day's Planet Master"},
    {S::PointsWeaponsMaster, kRulesGroup, "Points.WeaponsMaster", K::Number, 1, {}, "points",
     "tournament points for the day's Weapons Master"},

    {S::NewsAttackVictim, kNewsGroup, "News.AttackVictim", K::YesNo, 1, {}, kYesNo,
     "the news names the victim of an attack"},
    {S::NewsCivilWar, kNewsGroup, "News.CivilWar", K::YesNo, 1, {}, kYesNo, "civil wars are in the news"},
    {S::NewsFailedCovertOps, kNewsGroup, "News.FailedCovertOps", K::YesNo, 1, {}, kYesNo,
     "failed covert operations are in the news"},
    {S::NewsPirateRaids, kNewsGroup, "News.PirateRaids", K::YesNo, 0, {}, kYesNo,
     "raids on the pirates are in the news"},
    {S::NewsFileAnsi, kNewsGroup, "News<d>.File.ANSI", K::Text, 0, "",
     "`<d>`: day 0-9 (0 today); a file name; empty: none",
     "a copy of day d's news with colours: today's when a visit ends, every day's by daily maintenance"},
    {S::NewsFileText, kNewsGroup, "News<d>.File.Text", K::Text, 0, "",
     "`<d>`: day 0-9 (0 today); a file name; empty: none",
     "the same as plain text"},

    {S::ScoresFileAnsi, kScoresGroup, "Scores.File.ANSI", K::Text, 0, "QELScore.ANS", "a file name; empty: none",
     "the score table with colours, written when a visit ends"},
    {S::ScoresFileText, kScoresGroup, "Scores.File.Text", K::Text, 0, "QELScore.TXT", "a file name; empty: none",
     "the score table as plain text, written when a visit ends"},
    {S::ScoresColorsTitle, kScoresGroup, "Scores.Colors.Title", K::Color, 14, {}, kForeground,
     "the score table's title line"},
    {S::ScoresColorsLine, kScoresGroup, "Scores.Colors.Line", K::Color, 8, {}, kForeground,
     "the score table's rules"},
    {S::ScoresColorsKey, kScoresGroup, "Scores.Colors.Key", K::Color, 14, {}, kForeground,
     "empire letters in the score table and the empire choosers"},
    {S::ScoresColorsBrackets, kScoresGroup, "Scores.Colors.Brackets", K::Color, 2, {}, kForeground,
     "the brackets around empire letters in the score table and the empire choosers"},
    {S::ScoresColorsCol, kScoresGroup, "Scores.Colors.Col<n>", K::Color, 0, {}, "`<n>`: column 0-4; colour 0-15",
     "the score table's columns: names (also in name searches), planets, score, net worth, tournament points"},

    {S::MenuTitle, kMenuGroup, "Menu.<name>.Title", K::Text, 0, "",
     "`<name>`: System, Galaxy, Operations, Buying, Selling, BuyPlanets, SellPlanets, Production, Preferences, "
     "Investments, Investments.Buy, Attack, Pirates, PirateSpy, Covert, Infiltration, DoubleSpy, Diplomacy, "
     "Trading.Offer, Trading.Demand, Bulletins, Help, Rankings, Sysop; a text; unset: the menu's own",
     "the title of the menu `<name>`", "(unset)"},
    {S::MenuColors, kMenuGroup, "Menu.<name>.Colors", K::List, 0, "", "a list of colour bytes; unset: the menu's own",
     "the colours of the menu `<name>`", "(unset)"},
    {S::MenuColumns, kMenuGroup, "Menu.<name>.Columns", K::Number, 0, {}, "a number; 0: the menu's own",
     "how many columns the menu `<name>` is drawn in"},
    {S::MenuItemName, kMenuGroup, "Menu.<name>.<id>.Name", K::Text, 0, "", "a text; unset: the item's own",
     "the text of item `<id>` of the menu `<name>`", "(unset)"},
    {S::MenuItemColors, kMenuGroup, "Menu.<name>.<id>.Colors", K::List, 0, "",
     "a list of colour bytes; unset: the item's own", "the colours of item `<id>` of the menu `<name>`", "(unset)"},

    {S::NodesShared, kNodesGroup, "Nodes.Shared", K::YesNo, 0, {}, kYesNo,
     "callers on several nodes play the same galaxy at once"},
    {S::NodesTiming, kNodesGroup, "Nodes.Timing", K::Text, 0, "", "a file name; empty: none",
     "a file each run of a shared game appends its steps' lock times to, in microseconds"},

    {S::WebDirectory, kWebGroup, "Web.Directory", K::Text, 0, "", "a directory; empty: none",
     "where the web pages of qel Export are written after every visit that changed the galaxy and every "
     "maintenance pass"},
    {S::WebTitle, kWebGroup, "Web.Title", K::Text, 0, "", "a text", "the board's name on the web pages"},
    {S::WebAddress, kWebGroup, "Web.Address", K::Text, 0, "", "an address (telnet://bbs.example.org)",
     "how to reach the board, on the web pages"},
}};

// OutputColor and ScoresColorsCol list all their members, since the 0 in their rows is only the
// fallback for a member not found here. ScoresColorsBrackets is no family: its entry names a
// place, so the default is 2 in general and 4 in the empire choosers. The document shows members
// in the order written here, as "Number: 11, Bracket: 9, Bold: 11, Empire: 15".
inline constexpr SettingVariant kVariants[] = {
    {S::OutputColor, "Number", 11}, {S::OutputColor, "Bracket", 9},
    {S::OutputColor, "Bold", 11},   {S::OutputColor, "Empire", 15},
    {S::ScoresColorsCol, "0", 15},  {S::ScoresColorsCol, "1", 11}, {S::ScoresColorsCol, "2", 14},
    {S::ScoresColorsCol, "3", 13},  {S::ScoresColorsCol, "4", 10},
    {S::ScoresColorsBrackets, kInEmpireChoosers, 4},
};
// clang-format on

// Row i is the entry Setting(i), and no name is there twice.
constexpr bool RowsInOrder()
{
    // This catches a forgotten row as well as a swapped one. With a row left out, the rows after
    // it sit one place too early and their ids no longer match. If the last row is the one left
    // out, the array's final element is zero-filled, its id reads as Setting::Local, which is 0,
    // and the comparison fails there. A row too many does not compile, as the array's size is
    // fixed by Count.
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (static_cast<std::size_t>(kRows[i].id) != i)
            return false;
    return true;
}

// Two rows with one name would give the same resource two defaults, depending on the entry it is
// read by. Families are compared by their patterns, so the names that a pattern can grow into are
// not checked against the fixed names.
constexpr bool NamesUnique()
{
    // The inner loop starts at i + 1, so a row is not compared with itself and each pair is looked
    // at once.
    for (std::size_t i = 0; i < kRows.size(); ++i)
        for (std::size_t j = i + 1; j < kRows.size(); ++j)
            if (kRows[i].name == kRows[j].name)
                return false;
    return true;
}

// Row indexes the array without looking at the id, so a row out of place would silently hand out
// another setting's name and default. Here it stops the build instead.
static_assert(RowsInOrder(), "kRows must list the settings in the order of enum Setting");
static_assert(NamesUnique(), "a setting's name is in kRows once");

} // namespace settings_rows

// References to the arrays, not copies. They give the rest of the program names outside
// settings_rows, whose short aliases K and S are meant for the rows alone. As the array type is
// kept, range-for works on both without a separate size.
inline constexpr const auto& kSettings = settings_rows::kRows;
inline constexpr const auto& kSettingVariants = settings_rows::kVariants;

// Constant time and without a range check, so `id` must be a real entry, not Count. Setting::Raw
// is 2 and gives kRows[2]. The reference stays valid for the whole run, as the rows are static
// constants.
constexpr const SettingRow& Row(Setting id) { return kSettings[static_cast<std::size_t>(id)]; }

// The default of a variant; the row's own default when it has none.
constexpr std::int64_t VariantDefault(Setting id, std::string_view variant)
{
    // The first entry that matches both id and variant wins, so a second entry for the same pair
    // would never be reached. ScoresColorsBrackets with kInEmpireChoosers gives 4.
    for (const SettingVariant& v : kSettingVariants)
        if (v.id == id && v.variant == variant)
            return v.number;
    // An unknown or misspelled variant ends here without any sign of it: PirateColor with "3"
    // rightly gives 0, but OutputColor with a member that is not listed gives 0 too. For Text and
    // List rows the number returned is not used, since KeyWithDefault takes their text.
    return Row(id).number;
}

// The setting's name with its <...> parts filled, in order, by `parts`.
std::string SettingName(Setting id, std::initializer_list<std::string_view> parts = {});

// The resource of a setting with a fixed name, with the table's default.
ResourceKey Resource(Setting id);
// The resource of one member of a family: the pattern filled by `parts`,
// with the member's default (the parts joined by ".").
ResourceKey Resource(Setting id, std::initializer_list<std::string_view> parts);
// The resource as read at a place with a default of its own
// (kInEmpireChoosers).
ResourceKey ResourceAt(Setting id, std::string_view place);
// The resource whose default is what the program holds now (the drop
// file's answer, the colour in use): `current`.
ResourceKey ResourceOr(Setting id, std::int64_t current, std::initializer_list<std::string_view> parts = {});

// The table as the text of docs/resources.md and `qel --resources`.
std::string SettingsDocument();

} // namespace qel
