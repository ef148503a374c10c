// A save cut short by a kill must leave the old store or the new one, never a mix.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "engine/data/settings.h"
#include "tests/services/temp_folder.h"

using eng::PlayerPrefs;

namespace {

// One generation of the store: every key carries the generation, so a mix shows.
void writeGeneration(int gen, int keys, size_t textBytes) {
    // Clears memory first, so a key left from the previous generation cannot pass for part of the
    // new one. Generation 2 then stores int3 = 2003 and text3 as a run of 'c'. The change stays in
    // memory until the caller runs Save.
    PlayerPrefs::DeleteAll();
    for (int k = 0; k < keys; ++k) {
        PlayerPrefs::SetInt("int" + std::to_string(k), gen * 1000 + k);
        PlayerPrefs::SetString("text" + std::to_string(k), std::string(textBytes, static_cast<char>('a' + gen % 26)));
    }
    PlayerPrefs::SetInt("generation", gen);
}

// The generation found on disk, or -1 when the contents are not one whole generation.
int readGeneration(const std::string& folder, int keys, size_t textBytes) {
    // Naming the folder loads the store from disk again. Without it the getters would answer from
    // the parent's own memory, which the child's saves do not touch.
    PlayerPrefs::SetFolder(folder);
    // A store without the key gives -1. The loop then expects int0 to be -1000 but gets the
    // default -1, so an empty store also comes back as -1.
    int gen = PlayerPrefs::GetInt("generation", -1);
    for (int k = 0; k < keys; ++k) {
        if (PlayerPrefs::GetInt("int" + std::to_string(k), -1) != gen * 1000 + k) return -1;
        if (PlayerPrefs::GetString("text" + std::to_string(k)) != std::string(textBytes, static_cast<char>('a' + gen % 26)))
            return -1;
    }
    return gen;
}

// Stays null in the parent, because the child sets it after fork in its own copy of memory.
const char* g_killAt = nullptr;
void killAtStep(const char* step) {
    // SIGKILL cannot be caught, so no destructor or buffered write runs after this point, just as
    // in a real kill.
    if (g_killAt && std::strcmp(step, g_killAt) == 0) raise(SIGKILL);
}

TEST(SettingsKill, AKillAtAnyStepOfASaveLeavesTheOldOrTheNewStore) {
    struct Case {
        const char* step;
        int expected;  // generation on disk afterwards
    };
    // Up to "flushed" the new data has not yet replaced the old file. The rename is the step that
    // switches generations.
    const Case cases[] = {{"opened", 1}, {"half-written", 1}, {"written", 1}, {"flushed", 1}, {"renamed", 2}};
    for (const auto& c : cases) {
        test::TempFolder dir;
        PlayerPrefs::SetFolder(dir.path());
        writeGeneration(1, 20, 100);
        PlayerPrefs::Save();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            writeGeneration(2, 20, 100);
            g_killAt = c.step;
            eng::detail::SetSettingsSaveHook(killAtStep);
            PlayerPrefs::Save();
            // Reached only when no step matched. _exit skips destructors, so the child does not
            // delete the folder it shares with the parent, and the normal exit makes WIFSIGNALED
            // below fail.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.step;
        EXPECT_EQ(readGeneration(dir.path(), 20, 100), c.expected) << c.step;
        // Checked after readGeneration has reopened the folder: once the store has been loaded
        // again, no temporary file may be left behind.
        EXPECT_FALSE(std::filesystem::exists(dir.file("settings.json.tmp"))) << c.step;
    }
}

TEST(SettingsKill, KillsFromOutsideDuringRepeatedSavesNeverLeaveAMix) {
    test::TempFolder dir;
    PlayerPrefs::SetFolder(dir.path());
    // Forty texts of 20000 bytes make about 800 KB, which gives a kill time to land inside a save.
    writeGeneration(0, 40, 20000);
    PlayerPrefs::Save();
    for (int round = 0; round < 12; ++round) {
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipefd[0]);
            PlayerPrefs::SetFolder(dir.path());
            for (int gen = 1;; ++gen) {
                writeGeneration(gen, 40, 20000);
                // Sent after generation 1 was saved and before generation 2 is, so the parent
                // starts its countdown between two saves.
                if (gen == 2) (void)!write(pipefd[1], "x", 1);  // saves are under way
                PlayerPrefs::Save();
            }
        }
        // With the parent's write end closed, the read below returns at end of file if the child
        // dies early, instead of blocking forever.
        close(pipefd[1]);
        char c;
        (void)!read(pipefd[0], &c, 1);
        close(pipefd[0]);
        // The delay grows from 0 to 7700 microseconds over the rounds, so the kills fall at
        // different points of the save loop.
        usleep(static_cast<useconds_t>(round * 700));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Which generation survives depends on timing, so any whole one passes. The folder carries
        // over, and the next round starts from what this one left.
        ASSERT_GE(readGeneration(dir.path(), 40, 20000), 0) << "round " << round;
    }
}

}  // namespace
