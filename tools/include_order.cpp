// Checks that the folders under src/ include one another in one direction
// only. The order is read from the architecture document, where it is
// written once as a numbered list, lowest first, one folder per item:
//
//     1. `platform/` — what the folder holds
//
// A file may include headers of its own folder and of the folders before
// it in the list. Every `#include "folder/..."` of every file under the
// source directory is checked; each one against the order is reported with
// its file and line, and the check fails.
//
//     include_order <architecture.md> <src directory>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string_view TrimmedStart(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The folder of a list item "12. `folder/` ...", or "" for any other line.
std::string ItemFolder(std::string_view line)
{
    line = TrimmedStart(line);
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    if (digits == 0 || line.substr(digits, 1) != ".")
        return {};
    line = TrimmedStart(line.substr(digits + 1));
    if (line.empty() || line[0] != '`')
        return {};
    std::size_t end = 1;
    while (end < line.size() && IsNameCharacter(line[end]))
        ++end;
    if (end == 1 || line.substr(end, 2) != "/`")
        return {};
    return std::string(line.substr(1, end - 1));
}

// The path of an `#include "path"` line, or "" for any other line.
std::string IncludedPath(std::string_view line)
{
    line = TrimmedStart(line);
    if (line.empty() || line[0] != '#')
        return {};
    line = TrimmedStart(line.substr(1));
    if (line.substr(0, 7) != "include")
        return {};
    line = TrimmedStart(line.substr(7));
    if (line.empty() || line[0] != '"')
        return {};
    const std::size_t close = line.find('"', 1);
    return close == std::string_view::npos ? std::string() : std::string(line.substr(1, close - 1));
}

std::vector<std::string> ReadOrder(const fs::path& document)
{
    std::vector<std::string> order;
    std::ifstream in(document);
    std::string line;
    while (std::getline(in, line))
        if (std::string folder = ItemFolder(line); !folder.empty())
            order.push_back(folder);
    return order;
}

std::optional<std::size_t> RankOf(const std::vector<std::string>& order, const std::string& folder)
{
    const auto found = std::find(order.begin(), order.end(), folder);
    if (found == order.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - order.begin());
}

bool IsSource(const fs::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".cpp";
}

// The first component of a path written with forward slashes, or "" when
// it has none.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

struct Check {
    const std::vector<std::string>& order;
    int problems = 0;
    int includes = 0;
    int files = 0;

    void Report(const std::string& text)
    {
        std::cerr << text << '\n';
        ++problems;
    }

    void CheckFile(const fs::path& root, const fs::path& file)
    {
        const std::string name = fs::relative(file, root).generic_string();
        const std::string folder = FolderOf(name);
        const std::optional<std::size_t> own = RankOf(order, folder);
        std::ifstream in(file);
        std::string line;
        ++files;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string included = IncludedPath(line);
            const std::string target = FolderOf(included);
            if (target.empty() || target == folder)
                continue;
            ++includes;
            const std::string where = "src/" + name + ":" + std::to_string(number) + ": ";
            const std::optional<std::size_t> rank = RankOf(order, target);
            if (!rank)
                Report(where + "includes \"" + included + "\" from " + target +
                       "/, which is not in the written order");
            else if (own && *rank > *own)
                Report(where + folder + "/ includes \"" + included + "\", but " + target +
                       "/ comes after " + folder + "/ in the order");
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: include_order <architecture.md> <src directory>\n";
        return 2;
    }
    const fs::path document = argv[1];
    const fs::path root = argv[2];
    const std::vector<std::string> order = ReadOrder(document);
    if (order.empty()) {
        std::cerr << document.string() << ": no order of folders found (lines \"1. `folder/` ...\")\n";
        return 2;
    }
    Check check{order};
    for (auto folder = order.begin(); folder != order.end(); ++folder) {
        if (std::find(order.begin(), folder, *folder) != folder)
            check.Report(document.string() + ": " + *folder + "/ is written more than once");
        if (!fs::is_directory(root / *folder))
            check.Report(document.string() + ": " + *folder + "/ is in the order but not under src/");
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        if (entry.is_directory() && !RankOf(order, entry.path().filename().string()))
            check.Report("src/" + entry.path().filename().string() + "/ is not in the written order of " +
                         document.string());
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && IsSource(entry.path()))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        check.CheckFile(root, file);
    if (check.problems > 0) {
        std::cerr << check.problems << " problem(s) with the order of " << document.string() << '\n';
        return 1;
    }
    std::cout << check.includes << " includes between folders in " << check.files
              << " files, all in the order of " << order.size() << " folders\n";
    return 0;
}
