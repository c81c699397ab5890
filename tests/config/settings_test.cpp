/*
 * Checks the table of settings from three sides: against the source tree, where the documentation
 * must equal the generated text and no code may read a resource by a name of its own; against
 * itself, row by row; and against the running dictionary. The tree checks read real files below
 * the source directory, so an edit to a document or to the sample can fail them. The dictionary
 * checks use a fixture with an empty directory, so a value seen there is a default or was put
 * there by the test.
 */
#include "config/settings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

#include "config/resource_parser.h"
#include "terminal/temp_dir.h"

namespace qel {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that line ends reach the comparison unchanged. A file that can't be opened
// gives an empty string, which then shows up as a mismatch in the calling test.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The build must define QEL_SOURCE_DIR as a string, since the tests find the tree through it and
// not through the current directory.
const fs::path kSource = QEL_SOURCE_DIR;

TEST(SettingsTable, DocsResourcesIsTheTable)
{
    // The comparison is exact, so even a changed space or line end in the document fails.
    EXPECT_EQ(ReadFile(kSource / "docs" / "resources.md"), SettingsDocument())
        << "docs/resources.md differs from the table: run make resources";
}

// Outside config/, a ResourceKey is only passed on or returned: one that is
// built from a name of its own would read a setting that is not in the
// table.
bool PassedOn(const std::string& rest)
{
    // Three forms pass: a reference, a name followed by a comma, a closing parenthesis or an
    // equals sign, and a function whose first parameter is a Setting. Anything else is a stray,
    // even a plain declaration such as "ResourceKey key;", because a semicolon is not among the
    // accepted endings.
    static const std::regex kAllowed(R"(^\s*&|^\s+\w+\s*[,)=]|^\s+\w+\s*\(\s*Setting\b)");
    return std::regex_search(rest, kAllowed);
}

TEST(SettingsTable, EveryResourceIsReadThroughTheTable)
{
    std::vector<std::string> strays;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        const fs::path& path = entry.path();
        // Only the directory directly holding the file is compared, so a file in a subdirectory of
        // config would still be scanned.
        if (!entry.is_regular_file() || path.parent_path().filename() == "config")
            continue;
        ++files;
        std::ifstream in(path);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            // The 11 is the length of "ResourceKey", so PassedOn sees just what follows it. The
            // search resumes one byte further on, which lets a second use on the same line be
            // checked too.
            for (auto at = line.find("ResourceKey"); at != std::string::npos; at = line.find("ResourceKey", at + 1))
                if (!PassedOn(line.substr(at + 11)))
                    strays.push_back(path.string() + ":" + std::to_string(number) + ": " + line);
        }
    }
    // Without a lower bound, a scan that met hardly any files would find no strays and pass while
    // proving nothing.
    EXPECT_GT(files, 100);
    for (const std::string& stray : strays)
        ADD_FAILURE() << "a resource read outside the table of settings: " << stray;
}

TEST(SettingsTable, TheCheckFindsAStrayRead)
{
    // Each string is the text after the word ResourceKey, as the scan above would cut it. The
    // first three build a key from a name and must be caught.
    EXPECT_FALSE(PassedOn("(\"TimeOut\", 60).AsInt();"));
    EXPECT_FALSE(PassedOn(" key(\"Menu.\" + name + \".Title\", \"\");"));
    EXPECT_FALSE(PassedOn("{\"Lottery\", 1}"));
    EXPECT_TRUE(PassedOn("& comma)"));
    EXPECT_TRUE(PassedOn(" comma = Resource(Setting::OutputComma);"));
    EXPECT_TRUE(PassedOn(" resource, std::array<ColorByte, N>& colors)"));
    EXPECT_TRUE(PassedOn(" ItemResource(Setting field, const std::string& menuName, int id)"));
}

TEST(SettingsTable, EveryRowSaysWhatItDoes)
{
    for (const SettingRow& row : kSettings) {
        EXPECT_FALSE(row.name.empty());
        EXPECT_FALSE(row.group.empty()) << row.name;
        EXPECT_FALSE(row.values.empty()) << row.name;
        EXPECT_FALSE(row.meaning.empty()) << row.name;
        // Lists count as text here, so they may carry a default text. For the other kinds a text
        // would be a second default beside the number.
        const bool text = row.kind == SettingKind::Text || row.kind == SettingKind::List;
        EXPECT_TRUE(text || row.text.empty()) << row.name << ": a number's default is its number";
    }
    for (const SettingVariant& variant : kSettingVariants)
        EXPECT_NE(Row(variant.id).kind, SettingKind::Text) << Row(variant.id).name;
}

TEST(SettingsTable, FamiliesFillTheirParts)
{
    // Parts fill the gaps of a name from left to right: "Bank" and "12" give Menu.Bank.12.Name. A
    // setting that is no family takes an empty list.
    struct Case {
        Setting id;
        std::initializer_list<std::string_view> parts;
        const char* name;
    };
    const Case cases[] = {
        {Setting::TimeOut, {}, "TimeOut"},
        {Setting::PirateName, {"3"}, "Pirate3.Name"},
        {Setting::PirateColor, {"9"}, "Pirate9.Color"},
        {Setting::NewsFileText, {"0"}, "News0.File.Text"},
        {Setting::OutputColor, {"Empire"}, "Output.Empire.Color"},
        {Setting::ScoresColorsCol, {"4"}, "Scores.Colors.Col4"},
        {Setting::MenuTitle, {"Main"}, "Menu.Main.Title"},
        {Setting::MenuItemName, {"Bank", "12"}, "Menu.Bank.12.Name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingName(c.id, c.parts), c.name);
}

// Runs in an empty directory with a fresh dictionary: the defaults alone.
class SettingDefaults : public ::testing::Test {
protected:
    void SetUp() override { ResetResources(); }
    void TearDown() override { ResetResources(); }

    // As a member it is built before SetUp and destroyed after TearDown, so both resets happen
    // while it exists.
    test::TempCurrentDir dir_;
};

TEST_F(SettingDefaults, DefaultsAreTheDocumentedOnes)
{
    struct Case {
        ResourceKey key;
        std::int64_t number;
    };
    // A default can depend on more than the setting: ScoresColorsBrackets is 2, but 4 at
    // kInEmpireChoosers, and ScoresColorsCol gives 15, 13 and 10 for the parts 0, 3 and 4.
    Case cases[] = {
        {Resource(Setting::TimeOut), 60},
        {Resource(Setting::LineSendTimeOut), 30},
        {Resource(Setting::GameInactiveTimeOut), 10},
        {Resource(Setting::AttacksMaximum), -1},
        {Resource(Setting::TradeExpire), 4},
        {Resource(Setting::PointsSolarMaster), 5},
        {Resource(Setting::StatusBarBackground), 2},
        {Resource(Setting::ScoresColorsBrackets), 2},
        {ResourceAt(Setting::ScoresColorsBrackets, kInEmpireChoosers), 4},
        {Resource(Setting::ScoresColorsCol, {"0"}), 15},
        {Resource(Setting::ScoresColorsCol, {"3"}), 13},
        {Resource(Setting::ScoresColorsCol, {"4"}), 10},
        {Resource(Setting::PirateColor, {"5"}), 0},
        {Resource(Setting::MenuColumns, {"Main"}), 0},
    };
    for (Case& c : cases)
        EXPECT_EQ(c.key.AsInt(), c.number) << c.key.Name();
    EXPECT_TRUE(Resource(Setting::CheckTimeLimit).AsBool());
    EXPECT_TRUE(Resource(Setting::AttacksNuclear).AsBool());
    EXPECT_FALSE(Resource(Setting::NewsPirateRaids).AsBool());
    EXPECT_FALSE(Resource(Setting::Local).AsBool());
    EXPECT_EQ(Resource(Setting::Flavor).AsText(), "0");
    EXPECT_EQ(Resource(Setting::FoodMarketName).AsText(), "the Solar Food Market");
    EXPECT_EQ(Resource(Setting::ScoresFileText).AsText(), "QELScore.TXT");
    EXPECT_EQ(Resource(Setting::OutputLeftBracket).AsText(), "[");
    EXPECT_FALSE(Resource(Setting::MenuTitle, {"Main"}).IsDefined());
    // ResourceOr takes the default from its caller, so -1 comes back while nothing defines the
    // setting.
    EXPECT_EQ(ResourceOr(Setting::Ansi, -1).AsInt(), -1);
}

TEST_F(SettingDefaults, AFamilyMemberIsReadByItsOwnName)
{
    // The second name is in lower case on purpose, because lookup ignores case. Pirate 4 gets no
    // line and so shows that a value given to one member does not spread to its family.
    LoadResourceText("Pirate3.Name \"The Reavers\"\nscores.colors.col2 12\nMenu.Bank.4.Name \"Vault\"\n");
    // The default is yes, as the test above checks, so a no can only come from this switch.
    SetCommandLine({"-NOAttacks.Nuclear"});
    EXPECT_EQ(Resource(Setting::PirateName, {"3"}).AsText(), "The Reavers");
    EXPECT_EQ(Resource(Setting::PirateName, {"4"}).AsText(), "");
    EXPECT_EQ(Resource(Setting::ScoresColorsCol, {"2"}).AsInt(), 12);
    EXPECT_EQ(Resource(Setting::MenuItemName, {"Bank", "4"}).AsText(), "Vault");
    EXPECT_FALSE(Resource(Setting::AttacksNuclear).AsBool());
}

// The sample lists every setting; what it sets is the default but for
// the values marked as the sample's own choice.
TEST_F(SettingDefaults, SampleResourceDefListsEverySettingAtItsDefault)
{
    const std::string sample = ReadFile(kSource / "sample" / "RESOURCE.DEF");
    for (const SettingRow& row : kSettings) {
        // Puts a backslash before each dot and angle bracket, so that they match only themselves:
        // "Game.Log" becomes "Game\.Log" and no longer fits "GameXLog".
        const std::string name = std::regex_replace(std::string(row.name), std::regex(R"([.<>])"), "\\$&");
        // The name must stand alone. Finding it inside a longer dotted name would hide that the
        // setting itself is not listed.
        const std::regex listed("(^|[^A-Za-z0-9.<>])" + name + "([^A-Za-z0-9.<>]|$)");
        EXPECT_TRUE(std::regex_search(sample, listed)) << row.name << " is not in sample/RESOURCE.DEF";
    }
    std::vector<String> choices;
    std::string previous;
    // One variable serves for two lines: once it holds the marker, the inner getline overwrites it
    // with the line below, whose text up to the first space is the name.
    for (std::istringstream lines(sample); std::getline(lines, previous);)
        if (previous.rfind("; The sample's choice:", 0) == 0 && std::getline(lines, previous))
            choices.push_back(String(previous.substr(0, previous.find(' '))));
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before a key reads it.
    std::ofstream("RESOURCE.DEF", std::ios::binary) << sample;
    for (const ResourceDefinition& definition : ParseResourceText(sample)) {
        const SettingRow* row = nullptr;
        for (const SettingRow& r : kSettings)
            row = EqualsIgnoreCase(r.name, definition.name) ? &r : row;
        ASSERT_NE(row, nullptr) << definition.name << " is in no row of the table";
        if (std::find(choices.begin(), choices.end(), definition.name) != choices.end())
            continue;
        // Resetting makes the next key start from the file again, with nothing left over from the
        // round before.
        ResetResources();
        ResourceKey fromFile = Resource(row->id);
        EXPECT_TRUE(fromFile.IsDefined()) << row->name;
        if (row->kind == SettingKind::YesNo)
            EXPECT_EQ(fromFile.AsBool(), row->number != 0) << row->name;
        else if (row->kind == SettingKind::Text)
            EXPECT_EQ(fromFile.AsText(), row->text) << row->name;
        else
            EXPECT_EQ(fromFile.AsInt(), row->number) << row->name;
    }
    // Pins the exceptions skipped above: another marked value, or a lost marker, fails here until
    // this list is changed too.
    EXPECT_EQ(choices, std::vector<String>{String("TimeOut")});
}

} // namespace
} // namespace qel
