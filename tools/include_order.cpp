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
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> ReadOrder(const fs::path& document)
{
    static const std::regex item(R"(^\s*\d+\.\s+`([A-Za-z0-9_]+)/`)");
    std::vector<std::string> order;
    std::ifstream in(document);
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
        if (std::regex_search(line, match, item))
            order.push_back(match[1]);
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
        static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
        const std::string name = fs::relative(file, root).generic_string();
        const std::string folder = FolderOf(name);
        const std::optional<std::size_t> own = RankOf(order, folder);
        std::ifstream in(file);
        std::string line;
        std::smatch match;
        ++files;
        for (int number = 1; std::getline(in, line); ++number) {
            if (!std::regex_search(line, match, include))
                continue;
            const std::string target = FolderOf(match[1]);
            if (target.empty() || target == folder)
                continue;
            ++includes;
            const std::string where = "src/" + name + ":" + std::to_string(number) + ": ";
            const std::optional<std::size_t> rank = RankOf(order, target);
            if (!rank)
                Report(where + "includes \"" + match[1].str() + "\" from " + target +
                       "/, which is not in the written order");
            else if (own && *rank > *own)
                Report(where + folder + "/ includes \"" + match[1].str() + "\", but " + target +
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
