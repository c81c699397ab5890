#pragma once
// Test support: a fresh, empty game directory as the current directory, with
// the run's system record, galaxy, empires and pirates back at their
// start-of-run state. Everything is put back when it goes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "config/resource.h"
#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "military/pirate_team.h"
#include "storage/galaxy/system_record.h"

namespace qel::test {

class TempGame {
public:
    TempGame()
    {
        char pattern[] = "/tmp/qel-game-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        ResetResources();
        SetCommandLine({});
        ForgetGalaxy();
    }
    ~TempGame()
    {
        CloseAllGalaxyOpens();
        ForgetGalaxy();
        ResetResources();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    TempGame(const TempGame&) = delete;
    TempGame& operator=(const TempGame&) = delete;

    // Memory back to a run that has read nothing yet: the system record as
    // the directory has it, every slot and pirate team reset.
    static void ForgetGalaxy()
    {
        (void)LoadSystemRecord();
        Galaxy() = GalaxyRecord{};
        Galaxy().SetDefaults();
        for (Empire& empire : Empires())
            empire.Reset(-1);
        for (PirateTeam& team : PirateTeams())
            team = PirateTeam{};
        for (int team = 1; team <= kPirateTeams; ++team)
            ResetPirateTeam(team);
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(name); }
    std::uintmax_t Size(const std::string& name) const { return std::filesystem::file_size(name); }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(name, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

} // namespace qel::test
