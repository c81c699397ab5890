#include "platform/program_path.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(ProgramPath, TheRunningExecutableAndTheCurrentDirectory)
{
    const std::string program = ProgramPath();
    EXPECT_EQ(std::filesystem::path(program).filename(), "test_platform");
    EXPECT_TRUE(std::filesystem::path(program).is_absolute());
    EXPECT_TRUE(std::filesystem::equivalent(program, "/proc/self/exe"));
    EXPECT_EQ(CurrentDirectory(), std::filesystem::current_path().string());
}

} // namespace
} // namespace qel
