#pragma once
// Runs the real qel binary in a directory with the given arguments, with
// no standard input, and collects what it wrote and how it ended.
#include <string>
#include <vector>

namespace qel::test {

struct QelRun {
    int exitCode = -1;      // -1 when it did not end by itself in time
    std::string output;     // standard output and standard error together
};

QelRun RunQel(const std::string& directory, const std::vector<std::string>& arguments,
              int timeoutSeconds = 20);
// The same with `input` waiting on standard input (a pipe that ends after it).
QelRun RunQelWithInput(const std::string& directory, const std::vector<std::string>& arguments,
                       const std::string& input, int timeoutSeconds = 20);

// The lines, each ended by CR LF, as the boards write their drop files.
std::string CrLf(const std::vector<std::string>& lines);

// A fresh empty directory under /tmp, removed by the destructor.
class TempGameDir {
public:
    TempGameDir();
    ~TempGameDir();
    TempGameDir(const TempGameDir&) = delete;
    TempGameDir& operator=(const TempGameDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::string& text) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

private:
    std::string path_;
};

} // namespace qel::test
