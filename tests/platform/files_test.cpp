#include "platform/files.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/durable_file.h"
#include "platform/error_sink.h"
#include "terminal/temp_dir.h"

namespace qel {
namespace {

namespace fs = std::filesystem;

// The tests work in a fresh current directory, with relative names.
class FilesTest : public ::testing::Test {
protected:
    static std::string Path(const char* name) { return name; }
    void Write(const char* name, const std::string& text) const { dir_.Write(name, text); }
    std::string Read(const char* name) const { return dir_.Read(name); }

    test::TempCurrentDir dir_;
};

// A whole-file read takes a regular file of up to the limit, exactly on it
// included; anything else is refused at once without being read.
TEST_F(FilesTest, WholeFileReadsAreBoundedAndWantARegularFile)
{
    Write("at", std::string(100, 'a'));
    Write("over", std::string(101, 'a'));
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", Path("zero").c_str()), 0);
    struct Case {
        const char* name;
        FileError error;
        std::size_t size;
    };
    const Case cases[] = {
        {"at", FileError::None, 100},
        {"over", FileError::TooLarge, 0},
        {"fifo", FileError::NotRegular, 0},
        {"zero", FileError::NotRegular, 0},
        {"missing", FileError::NotFound, 0},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(ReadWholeFile(Path(c.name), out, 100), c.error) << c.name;
        EXPECT_EQ(out.size(), c.size) << c.name;
    }
    EXPECT_EQ(ReadRefusal(FileError::NotRegular, kDropFileLimit), "is not a regular file");
    EXPECT_EQ(ReadRefusal(FileError::TooLarge, kDropFileLimit), "is larger than 64 KiB");
    EXPECT_EQ(ReadRefusal(FileError::TooLarge, kTextFileLimit), "is larger than 4 MiB");
    EXPECT_EQ(ReadRefusal(FileError::NotFound, kTextFileLimit), "");
}

// A temporary name is cleared of whatever lies there, never following a
// link; what cannot be cleared (a directory) is refused.
TEST_F(FilesTest, AFreshFileNeverFollowsWhatLiesAtItsName)
{
    Write("target", "keep");
    ASSERT_EQ(symlink(Path("target").c_str(), Path("link").c_str()), 0);
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    Write("stale", "old bytes");
    for (const char* name : {"link", "fifo", "stale", "new"}) {
        int fd = CreateFreshFile(Path(name));
        ASSERT_GE(fd, 0) << name;
        ASSERT_EQ(write(fd, "x", 1), 1);
        close(fd);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Path(name)))) << name;
        EXPECT_EQ(Read(name), "x") << name;
    }
    EXPECT_EQ(Read("target"), "keep");
    fs::create_directory(Path("dir"));
    errno = 0;
    EXPECT_LT(CreateFreshFile(Path("dir")), 0);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_TRUE(fs::is_directory(Path("dir")));
}

// Every file written by name: a link (to a file or to nothing) or a FIFO
// at the name is refused at once, unfollowed and unopened, and told once a
// run; a regular file is appended to or rewritten as asked.
TEST_F(FilesTest, WritesByNameTakeOnlyARegularFile)
{
    Write("target", "keep");
    ASSERT_EQ(symlink(Path("target").c_str(), Path("link").c_str()), 0);
    ASSERT_EQ(symlink(Path("ghost").c_str(), Path("dangling").c_str()), 0);
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    std::vector<std::string> told;
    SetWriteRefusalSink(
        OnceEachName([&told](const std::string&, const std::string& line) { told.push_back(line); }));
    for (const char* name : {"link", "dangling", "fifo"}) {
        for (WriteMode mode : {WriteMode::Append, WriteMode::Rewrite}) {
            errno = 0;
            EXPECT_LT(OpenRegularToWrite(Path(name), mode), 0) << name;
            EXPECT_EQ(WriteOpenError(errno), FileError::NotRegular) << name;
        }
        EXPECT_EQ(AppendToFile(Path(name), "x"), FileError::NotRegular) << name;
        EXPECT_EQ(AppendToFile(Path(name), "x"), FileError::NotRegular) << name;
        DurableFile data;
        EXPECT_FALSE(data.Open(Path(name), OpenMode::ReadWrite)) << name;
        EXPECT_EQ(data.LastError(), EINVAL) << name;
    }
    EXPECT_EQ(told, (std::vector<std::string>{"link is not a regular file.", "dangling is not a regular file.",
                                              "fifo is not a regular file."}));
    SetWriteRefusalSink(nullptr);
    EXPECT_EQ(Read("target"), "keep");
    EXPECT_FALSE(fs::exists(fs::symlink_status(Path("ghost"))));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Path("link"))));

    EXPECT_EQ(AppendToFile(Path("log"), "one\n"), FileError::None);
    EXPECT_EQ(AppendToFile(Path("log"), "two\n"), FileError::None);
    EXPECT_EQ(Read("log"), "one\ntwo\n");
    const int fd = OpenRegularToWrite(Path("log"), WriteMode::Rewrite);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "new", 3), 3);
    close(fd);
    EXPECT_EQ(Read("log"), "new");
}

// A missing file and too many open files are told apart from each other
// and from the rest.
TEST(ClassifyErrno, MissingFilesAndTooManyOpenAreTheirOwnKinds)
{
    struct Case {
        int error;
        FileError kind;
    } cases[] = {
        {0, FileError::None},          {ENOENT, FileError::NotFound},    {ENOTDIR, FileError::NotFound},
        {EMFILE, FileError::TooManyOpen}, {ENFILE, FileError::TooManyOpen}, {EACCES, FileError::Other},
        {1, FileError::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyErrno(c.error), c.kind) << c.error;
}

// A sysop's names ("flavors\0\", "TEXT\lockout.lst") find the files as
// they lie on disk, whatever the case of each part; a name that matches
// nothing comes back in the "/" form, and an exact name is taken as it is.
TEST_F(FilesTest, SysopNamesFindFilesWhateverTheirCase)
{
    fs::create_directories("Text/Deep");
    Write("Text/Lockout.LST", "x");
    Write("Text/Deep/Player.ANS", "y");
    Write("Text/lockout.lst.bak", "z");
    const std::string here = fs::current_path().string();
    struct Case {
        std::string name;
        std::string found;
    } cases[] = {
        {"TEXT\\lockout.lst", "Text/Lockout.LST"},
        {"text/LOCKOUT.LST", "Text/Lockout.LST"},
        {"Text/Lockout.LST", "Text/Lockout.LST"},
        {"tExT//dEEp/player.ans", "Text/Deep/Player.ANS"},
        {"text/deep/", "Text/Deep"},
        {"Text/Deep/", "Text/Deep/"},
        {"text\\missing.lst", "text/missing.lst"},
        {"nothing\\lockout.lst", "nothing/lockout.lst"},
        {here + "/TEXT/LOCKOUT.LST", here + "/Text/Lockout.LST"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindNoCase(c.name), c.found) << c.name;
    EXPECT_EQ(NormalizePath("flavors\\0\\"), "flavors/0/");
    EXPECT_TRUE(FileExists("Text/Lockout.LST"));
    EXPECT_TRUE(FileExists("Text"));
    EXPECT_FALSE(FileExists("text/lockout.lst"));
    EXPECT_TRUE(IsDirectory("Text/Deep"));
    EXPECT_FALSE(IsDirectory("Text/Lockout.LST"));
    EXPECT_FALSE(IsDirectory("Missing"));
}

// Directories are made with their parents, a trailing "/" or "\" taken
// off; one that is there already is no failure, a file in the way is.
TEST_F(FilesTest, DirectoriesAreMadeWithTheirParents)
{
    EXPECT_TRUE(MakeDirectories("Backup\\Day\\One\\"));
    EXPECT_TRUE(IsDirectory("Backup/Day/One"));
    EXPECT_TRUE(MakeDirectories("Backup/Day"));
    EXPECT_TRUE(MakeDirectories("NEWS"));
    EXPECT_TRUE(MakeDirectories("f/0"));  // a parent of one letter
    EXPECT_TRUE(IsDirectory("f/0"));
    EXPECT_TRUE(IsDirectory("NEWS"));
    const std::string absolute = fs::current_path().string() + "/Abs/Path";
    EXPECT_TRUE(MakeDirectories(absolute));
    EXPECT_TRUE(IsDirectory(absolute));
    Write("Plain", "file");
    EXPECT_FALSE(MakeDirectories("Plain"));
    EXPECT_FALSE(MakeDirectories("Plain/Below"));
    EXPECT_TRUE(MakeDirectories(""));
}

// New files and directories get every permission the sysop's umask leaves:
// with 022, files rw-r--r-- and directories rwxr-xr-x.
TEST_F(FilesTest, NewFilesAndDirectoriesTakeTheUmasksPermissions)
{
    const mode_t was = ::umask(022);
    EXPECT_TRUE(MakeDirectories("Data/Sub"));
    const int fresh = CreateFreshFile(Path("Data/Galaxy.II.new"));
    const int byName = OpenRegularByName(Path("Data/Empire.II"), O_RDWR | O_CREAT);
    EXPECT_EQ(AppendToFile(Path("Data/SYSOP.LOG"), "x"), FileError::None);
    ::umask(was);
    ASSERT_GE(fresh, 0);
    ASSERT_GE(byName, 0);
    close(fresh);
    close(byName);
    EXPECT_EQ(fs::status("Data").permissions(), fs::perms(0755));
    EXPECT_EQ(fs::status("Data/Sub").permissions(), fs::perms(0755));
    EXPECT_EQ(fs::status("Data/Galaxy.II.new").permissions(), fs::perms(0644));
    EXPECT_EQ(fs::status("Data/Empire.II").permissions(), fs::perms(0644));
    EXPECT_EQ(fs::status("Data/SYSOP.LOG").permissions(), fs::perms(0644));
}

// A rewrite empties the file even when nothing is written; a stale EINVAL
// in errno is no refusal; a failed open keeps the open's own error.
TEST_F(FilesTest, RewritesByNameEmptyTheFileAndKeepTheOpensError)
{
    Write("news", "old news");
    errno = EINVAL;
    const int fd = OpenRegularToWrite(Path("news"), WriteMode::Rewrite);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EQ(Read("news"), "");
    errno = 0;
    EXPECT_LT(OpenRegularToWrite(Path("Missing/news"), WriteMode::Rewrite), 0);
    EXPECT_EQ(errno, ENOENT);
}

// A file opened to read, following a link or not, reads what it holds.
TEST_F(FilesTest, FilesOpenedToReadAreRead)
{
    Write("Research.LST", "list");
    ASSERT_EQ(symlink(Path("Research.LST").c_str(), Path("link").c_str()), 0);
    for (Links links : {Links::Follow, Links::Refuse}) {
        const int fd = OpenRegularToRead(Path("Research.LST"), links);
        ASSERT_GE(fd, 0);
        char buffer[8] = {};
        EXPECT_EQ(read(fd, buffer, sizeof buffer), 4);
        close(fd);
        EXPECT_EQ(std::string(buffer), "list");
    }
    const int followed = OpenRegularToRead(Path("link"), Links::Follow);
    EXPECT_GE(followed, 0);
    if (followed >= 0)
        close(followed);
    errno = 0;
    EXPECT_LT(OpenRegularToRead(Path("link"), Links::Refuse), 0);
    EXPECT_EQ(errno, ELOOP);
}

// A sysop's file that is refused is reported with its name; one that is
// read, or simply missing, is not.
TEST_F(FilesTest, RefusedSysopFilesAreReported)
{
    Write("Lockout.LST", "name");
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    std::vector<std::string> reported;
    DivertedErrors diverted([&reported](std::string_view line) { reported.emplace_back(line); });
    std::string out;
    errno = EINTR;  // left by an interrupted wait: no reason to read again
    EXPECT_EQ(ReadSysopFile(Path("Lockout.LST"), out, kTextFileLimit), FileError::None);
    EXPECT_EQ(out, "name");
    EXPECT_EQ(ReadSysopFile(Path("missing"), out, kTextFileLimit), FileError::NotFound);
    EXPECT_EQ(ReadSysopFile(Path("fifo"), out, kTextFileLimit), FileError::NotRegular);
    EXPECT_EQ(reported, std::vector<std::string>{"fifo is not a regular file."});
}

// A whole file replaced goes through a temporary beside it that is gone
// afterwards; a removal says whether there was a file.
TEST_F(FilesTest, ReplacingAndRemovingFiles)
{
    Write("Scores.ANS", "old scores");
    Write("Scores.ANS.tmp", "left by a run that was cut off");
    errno = 0;
    EXPECT_EQ(ReplaceFile(Path("Scores.ANS"), "new"), FileError::None);
    EXPECT_EQ(Read("Scores.ANS"), "new");
    EXPECT_FALSE(fs::exists("Scores.ANS.tmp"));
    EXPECT_EQ(ReplaceFile(Path("Missing/Scores.ANS"), "x"), FileError::NotFound);
    Write("Plain", "a file where a directory was wanted");
    EXPECT_EQ(ReplaceFile(Path("Plain/Scores.ANS"), "x"), FileError::NotFound);
    EXPECT_TRUE(RemoveFile(Path("Scores.ANS")));
    EXPECT_FALSE(RemoveFile(Path("Scores.ANS")));
}

} // namespace
} // namespace qel
