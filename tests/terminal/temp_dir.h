/*
 * Gives a test its own directory under /tmp for relative file names, and removes it with
 * everything in it afterwards.
 */
#pragma once
// A fresh directory that is the current directory while the object lives.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace qel::test {

class TempCurrentDir {
public:
    TempCurrentDir()
    {
        // mkdtemp() writes the chosen name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/qel-terminal-XXXXXX";
        path_ = mkdtemp(pattern);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TempCurrentDir()
    {
        // Leaves the directory before deleting it, so the process is not left in a removed one.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    // A copy would delete the same directory twice.
    TempCurrentDir(const TempCurrentDir&) = delete;
    TempCurrentDir& operator=(const TempCurrentDir&) = delete;

    void Write(const std::string& name, const std::string& text) const
    {
        std::filesystem::path p(name);
        if (p.has_parent_path())
            std::filesystem::create_directories(p.parent_path());
        std::ofstream(name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const
    {
        // A missing file reads as an empty string.
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string path_;
    std::filesystem::path previous_;
};

} // namespace qel::test
