// A round on "desert" through the headless runner, as a player hears it: the round-start
// music and calm ambience with the car's engine; a crew boards and the chase brings its
// music and the police ambience; the music step taken past 5 turns the music off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/sim/runner.h"

namespace {

using json = nlohmann::json;

// The clip playing on the source whose name ends with `source`, or "".
std::string clipOn(const json& audio, const std::string& source) {
    for (const json& a : audio) {
        const std::string where = a["source"];
        if (where.size() >= source.size() && where.compare(where.size() - source.size(), source.size(), source) == 0)
            return a["clip"];
    }
    return "";
}

TEST(SoundSim, ARoundOnTheDesertSoundsAsItGoes) {
    const auto script = std::filesystem::temp_directory_path() / ("sound-sim-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "60 print frame,audio\n"
                             "120 place tag:Player at tag:ScoreSpawnpoint#3\n"
                             "400 print frame,GameManager.cops,audio\n"
                             "401 send SoundManager(Clone) MusicVolume 1\n"
                             "401 send SoundManager(Clone) MusicVolume 1\n"
                             "401 send SoundManager(Clone) MusicVolume 1\n"
                             "402 print frame,audio\n";
    std::ostringstream out, err;
    const int code = eng::sim::Run({"--scene", "desert", "--frames", "403", "--every", "100000", "--script",
                                    script.string(), "--print",
                                    "SoundManager.setMusicVolume,SoundManager.setSfxVolume,SoundManager.setAmbientVolume"},
                                   out, err);
    std::filesystem::remove(script);
    ASSERT_EQ(code, 0) << err.str();
    std::istringstream lines(out.str());
    std::vector<json> rows;
    for (std::string l; std::getline(lines, l);)
        if (!l.empty() && l[0] == '{') rows.push_back(json::parse(l));
    ASSERT_EQ(rows.size(), 4u) << out.str();

    const json& start = rows[0]["audio"];
    EXPECT_EQ(clipOn(start, "/Music"), "music_desert_start") << start;
    EXPECT_EQ(clipOn(start, "/Ambient"), "ambient_desert_calm") << start;
    EXPECT_EQ(clipOn(start, "PELAAJA/engineSound").rfind("engine_", 0), 0u) << start;

    const json& chase = rows[1];
    ASSERT_EQ(chase["GameManager.cops"], true);
    EXPECT_EQ(clipOn(chase["audio"], "/Music").rfind("music_desert_chase_", 0), 0u) << chase;
    EXPECT_EQ(clipOn(chase["audio"], "/Ambient"), "ambient_desert_police") << chase;

    EXPECT_EQ(clipOn(rows[2]["audio"], "/Music"), "") << "the music step went 3, 4, 5, then off";
    const json& end = rows[3];
    EXPECT_EQ(end["SoundManager.setMusicVolume"], 0);
    EXPECT_EQ(end["SoundManager.setSfxVolume"], 4);
    EXPECT_EQ(end["SoundManager.setAmbientVolume"], 4);
}

}  // namespace
