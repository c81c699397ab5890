#pragma once
// Works on a game's files in the test's own process, as the sysop's tools
// do: loads the galaxy of `directory`, lets `change` work on it and saves it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "galaxy/galaxy.h"
#include "sysop/temp_game.h"

namespace qel::test {

template <typename Change>
void EditGame(const std::string& directory, Change change)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(directory);
    TempGame::ForgetGalaxy();
    ASSERT_GT(OpenGalaxy(), 0);
    change();
    CloseGalaxy();
    std::filesystem::current_path(previous);
}

} // namespace qel::test
