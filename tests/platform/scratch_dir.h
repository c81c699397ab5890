#pragma once
// A fresh directory under /tmp for each test, removed after it.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace qel::test {

class ScratchDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qel-platform-XXXXXX";
        dir_ = ::mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string dir_;
};

} // namespace qel::test
