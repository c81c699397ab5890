// The run modes, exit codes and files are written once, in the usage's
// lists, and `--help` prints them; the README, the manual and the help
// topic "/?" shows are written by hand, so they are held here to the same
// words, item for item and in the same order. A failure names the line the
// document should have.
#include "frame/usage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screens/help.h"
#include "sysop/temp_game.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

std::string SourceFile(const std::string& path)
{
    std::ifstream file(std::string(QEL_SAMPLE_DIR) + "/../" + path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

Entries Expected(std::span<const UsageLine> list, const std::string& end = "")
{
    Entries entries;
    for (const UsageLine& line : list)
        entries.emplace_back(std::string(line.term), std::string(line.meaning) + end);
    return entries;
}

std::string Shown(const Entries& entries)
{
    std::string text;
    for (const auto& [term, meaning] : entries)
        text += term + " | " + meaning + "\n";
    return text;
}

// The rows of the README's table under `header`, backticks taken out.
Entries ReadmeTable(const std::string& header)
{
    Entries rows;
    const std::vector<std::string> lines = Lines(SourceFile("README.md"));
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != header)
        ++at;
    for (at += 2; at < lines.size() && lines[at].starts_with("| "); ++at) {
        std::string row;
        for (char c : lines[at])
            if (c != '`')
                row += c;
        const std::size_t split = row.find(" | ");
        rows.emplace_back(row.substr(2, split - 2), row.substr(split + 3, row.size() - split - 5));
    }
    return rows;
}

// A line of roff as it reads: macros' arguments joined (alternating macros
// without blanks), quotes and escapes taken out.
std::string RoffText(const std::string& line)
{
    std::string text;
    if (!line.starts_with(".")) {
        text = line;
    } else {
        const std::string macro = line.substr(1, line.find(' ') == std::string::npos ? 0 : line.find(' ') - 1);
        const bool alternating = macro.size() == 2;
        std::vector<std::string> words;
        std::string word;
        bool quoted = false;
        for (std::size_t i = macro.size() + 2; i < line.size(); ++i) {
            if (line[i] == '"') {
                quoted = !quoted;
            } else if (line[i] == ' ' && !quoted) {
                words.push_back(word);
                word.clear();
            } else {
                word += line[i];
            }
        }
        words.push_back(word);
        for (std::size_t i = 0; i < words.size(); ++i)
            text += (i && !alternating ? " " : "") + words[i];
    }
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '-')
            continue;
        plain += text[i];
    }
    return plain;
}

// The .TP entries of a section of the manual: the term and its text.
Entries ManSection(const std::string& section)
{
    Entries entries;
    const std::vector<std::string> lines = Lines(SourceFile("docs/qel.6"));
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != ".SH " + section)
        ++at;
    for (++at; at < lines.size() && !lines[at].starts_with(".SH"); ++at) {
        if (lines[at] == ".PP")
            break;
        if (lines[at] != ".TP" || at + 1 >= lines.size())
            continue;
        entries.emplace_back(RoffText(lines[++at]), "");
        while (at + 1 < lines.size() && lines[at + 1] != ".TP" && !lines[at + 1].starts_with(".SH") &&
               lines[at + 1] != ".PP")
            entries.back().second += (entries.back().second.empty() ? "" : " ") + RoffText(lines[++at]);
    }
    return entries;
}

// A term too long for its column, on a line of its own.
bool TermAlone(const std::string& line)
{
    return line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] != ' ' && line.find("  ", 2) == std::string::npos;
}

// The usage's two-column lists: the term from column 3, the meaning from
// column 24 (the exit codes' from column 6), wrapped word by word at 79
// columns with the lines that follow indented to the meaning; a term too
// long for its column has the meaning on the line below.
TEST(UsageText, ListsAreTwoColumnsWrappedAtSeventyNine)
{
    const std::vector<std::string> lines = Lines(UsageText("/srv/qel", "/usr/local/bin/qel"));
    const auto at = [&](const std::string& start) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0)
                return i;
        ADD_FAILURE() << "no line starts with: " << start;
        return lines.size() - 1;
    };
    EXPECT_EQ(lines[at("  (none)")], "  (none)               a caller's visit");
    const std::size_t resources = at("  RESOURCE.DAT");
    EXPECT_EQ(lines[resources], "  RESOURCE.DAT, RESOURCE.DEF");
    EXPECT_EQ(lines[resources + 1], std::string(23, ' ') + "the settings (and RESOURCE.<ext> for -N<ext>)");
    const std::size_t normal = at("  0  normal end");
    EXPECT_EQ(lines[normal + 1].substr(0, 6), "     t") << lines[normal + 1];
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 79u) << lines[i];
        // A line followed by more of the same meaning was full: the next
        // word would not have fitted.
        const bool continued = i + 1 < lines.size() && lines[i + 1].rfind("     ", 0) == 0 &&
                               lines[i + 1].find_first_not_of(' ') != std::string::npos &&
                               lines[i].find_first_not_of(' ') != std::string::npos && !TermAlone(lines[i]);
        if (continued) {
            const std::string next = lines[i + 1].substr(lines[i + 1].find_first_not_of(' '));
            EXPECT_GT(lines[i].size() + 1 + next.substr(0, next.find(' ')).size(), 79u)
                << lines[i] << "\n" << lines[i + 1];
        }
    }
}

TEST(UsageDocs, TheReadmeTablesAreTheUsageLists)
{
    EXPECT_EQ(Shown(ReadmeTable("| Keyword | What runs |")), Shown(Expected(RunModeLines())));
    EXPECT_EQ(Shown(ReadmeTable("| Code | Meaning |")), Shown(Expected(ExitStatusLines())));
    EXPECT_EQ(Shown(ReadmeTable("| File | What it is |")), Shown(Expected(GameFileLines())));
}

// The manual says a little more of each run mode after the usage's words.
TEST(UsageDocs, TheManualSaysTheSame)
{
    Entries modes = ManSection("RUN MODES");
    Entries expected = Expected(RunModeLines(), ".");
    for (std::size_t i = 0; i < modes.size() && i < expected.size(); ++i) {
        expected[i].second[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(expected[i].second[0])));
        if (modes[i].second.starts_with(expected[i].second))
            modes[i].second.resize(expected[i].second.size());
    }
    EXPECT_EQ(Shown(modes), Shown(expected));
    EXPECT_EQ(Shown(ManSection("EXIT STATUS")), Shown(Expected(ExitStatusLines(), ".")));
    EXPECT_EQ(Shown(ManSection("FILES")), Shown(Expected(GameFileLines(), ".")));
}

// "/?" shows the help topic on the caller's line, which wraps at 79
// columns: each run mode is one line of two columns, none wrapped.
TEST(UsageDocs, TheOptionTopicListsTheRunModesOnAnEightyColumnScreen)
{
    test::ScriptedCaller caller;
    test::TempGame game;
    std::filesystem::create_directory("Text");
    game.Write("Text/Topics.HLP", SourceFile("sample/Text/Topics.HLP"));
    ASSERT_TRUE(ShowHelp("QEL-command-line-options"));
    const std::vector<std::string> screen = Lines(caller.Screen());
    for (const std::string& line : screen)
        EXPECT_LE(line.size(), 79u) << line;
    EXPECT_EQ(caller.SentText().find('\b'), std::string::npos) << "a line was wrapped:\n" << caller.Screen();
    Entries shown;
    for (std::size_t i = 1; i <= RunModeLines().size() && i < screen.size(); ++i) {
        const std::string& line = screen[i];
        const std::size_t meaning = line.find_first_not_of(' ', line.find("  ", 2));
        shown.emplace_back(line.substr(2, line.find("  ", 2) - 2), meaning == std::string::npos ? "" : line.substr(meaning));
    }
    EXPECT_EQ(Shown(shown), Shown(Expected(RunModeLines())));
}

} // namespace
} // namespace qel
