/*
 * Exercises PlayerPrefs, a store reached through static calls and kept as settings.json in one
 * folder. Many tests set values, call Save and then name the same folder again, which drops what
 * is in memory and loads the file, so the getters answer with what went through the disk. Others
 * plant a file by hand and watch the log and the folder while it is loaded. Order matters there:
 * the file must be in place before SetFolder, and log capture must start before the call whose
 * lines are counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "tests/services/temp_folder.h"

using eng::PlayerPrefs;

namespace {

// Gives each test a fresh folder. PlayerPrefs outlives the fixture, so SetUp has to point it at
// the new folder before a test touches it. reload makes the same call in mid-test, to forget
// memory and load from disk.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::SetFolder(dir.path()); }
    void reload() { PlayerPrefs::SetFolder(dir.path()); }
    test::TempFolder dir;
};

// Key and value are std::string rather than char pointers because some cases hold zero bytes,
// which would end a C string early.
struct TextCase {
    const char* what;
    std::string key;
    std::string value;
};

TEST_F(SettingsTest, TextsWithAnyBytesRoundTripExactly) {
    const TextCase cases[] = {
        {"plain", "CurrentLevel", "desert"},
        {"quotes and backslashes", "say \"hi\"\\", "\"\\\"{}[],:"},
        {"line breaks and tabs", "two\nlines", "a\r\nb\tc\n"},
        {"not UTF-8", std::string("\xff\xfe\x80", 3), std::string("\xc3\x28\xa0\xa1\xf0\x28\x8c\xbc", 8)},
        {"UTF-8", "Kieli \xc3\xa4\xc3\xb6", "\xe2\x96\xba \xe2\x97\x84"},
        {"zero bytes", std::string("a\0b", 3), std::string("\0\0x\0", 4)},
        {"percent escapes", "%41%", "%%2541"},
        {"empty key and value", "", ""},
    };
    // Stored together before a single Save, so the keys must also stay apart from one another
    // inside one file.
    for (const auto& c : cases) PlayerPrefs::SetString(c.key, c.value);
    PlayerPrefs::Save();
    std::string file = dir.read("settings.json");
    // The file must be plain printable ASCII and line feeds, whatever bytes went in. Reading
    // through unsigned char makes byte 0xC3 compare as 195 and not as a negative number.
    for (unsigned char ch : file) ASSERT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << "byte " << int(ch);
    reload();
    for (const auto& c : cases) {
        EXPECT_TRUE(PlayerPrefs::HasKey(c.key)) << c.what;
        // The default "missing" tells a lost key from one whose stored value is really empty.
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "missing"), c.value) << c.what;
    }
}

TEST_F(SettingsTest, NumbersRoundTripExactly) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    const int ints[] = {0, 1, -1, 2147483647, -2147483647 - 1, 56};
    const float floats[] = {0.0f, -0.0f, 56.0f, 0.1f, 3.4028235e38f, 1.4e-45f, INFINITY, -INFINITY};
    for (int i : ints) PlayerPrefs::SetInt("i" + std::to_string(i), i);
    int n = 0;
    // Keys use a running index, since to_string prints six decimals and would give 0.0f and
    // 1.4e-45f the same name.
    for (float f : floats) PlayerPrefs::SetFloat("f" + std::to_string(n++), f);
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::Save();
    reload();
    for (int i : ints) EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i), 12345), i);
    n = 0;
    for (float f : floats) {
        float back = PlayerPrefs::GetFloat("f" + std::to_string(n++), 12345.0f);
        // Compares bits, because -0.0f == 0.0f is true and a lost sign would go unnoticed.
        EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0) << f;
    }
    // NaN differs from itself, so it is tested apart from the list, and its exact bits are not
    // demanded.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
}

TEST_F(SettingsTest, MissingOrOtherTypedKeysGiveTheDefault) {
    PlayerPrefs::SetInt("Stash", 500);
    PlayerPrefs::SetFloat("maxCameraDistance", 56.0f);
    PlayerPrefs::SetString("CurrentLevel", "vegas");
    EXPECT_EQ(PlayerPrefs::GetInt("nope", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("nope"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("nope", "x"), "x");
    // An int is not converted when asked for as a float: the answer is the default 1.5, not 500.
    EXPECT_EQ(PlayerPrefs::GetFloat("Stash", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("maxCameraDistance", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 4), 4);
    PlayerPrefs::SetInt("CurrentLevel", 2);  // a new type replaces the old value
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLevel", "none"), "none");
}

TEST_F(SettingsTest, DeletesReachTheFileOnSave) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("a");
    // Deleting an absent key must leave the rest of the store alone.
    PlayerPrefs::DeleteKey("never there");
    PlayerPrefs::Save();
    reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    PlayerPrefs::DeleteAll();
    // DeleteAll shows in memory at once; the reload further down checks that the following Save
    // carried it to the file.
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::Save();
    reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(SettingsTest, UnsavedChangesAreDroppedWhenTheFolderChanges) {
    PlayerPrefs::SetInt("a", 1);
    // Even naming the folder already in use discards unsaved values.
    reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::Folder(), dir.path());
}

// Reads in binary mode so the bytes reach the test unchanged.
std::string testData(const std::string& name) {
    std::ifstream in(std::string(GETAWAY_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(SettingsTest, CorruptFilesAreMovedAsideAndTheStoreStartsEmpty) {
    // Broken in different ways: not JSON, cut off, valid JSON of the wrong shape, or another
    // format name. The last case gives its length, 5, because a plain literal would stop at the
    // zero byte.
    const std::string cases[] = {
        testData("settings/number_overflow.json"),
        "{\"format\": \"getaway-settings\", \"int\": {\"Stash\": 1",  // cut short
        "",
        "[1, 2, 3]",
        "{\"format\": \"something else\", \"int\": {}}",
        "{\"format\": \"getaway-settings\", \"int\": [1]}",
        std::string("\xff\xfe\x00{}", 5),
    };
    for (const std::string& bytes : cases) {
        test::TempFolder folder;
        // Must come before SetFolder, which is the call that loads the file and moves it aside.
        folder.write("settings.json", bytes);
        eng::Debug::StartCapture();
        PlayerPrefs::SetFolder(folder.path());
        EXPECT_EQ(eng::Debug::CountCaptured("does not parse"), 1) << bytes;
        eng::Debug::StopCapture();
        EXPECT_FALSE(PlayerPrefs::HasKey("Stash"));
        EXPECT_FALSE(std::filesystem::exists(folder.file("settings.json")));
        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
            // rfind with position 0 can match only at the start, so this is a prefix test that
            // skips other files.
            if (e.path().filename().string().rfind("settings.json.corrupt-", 0) != 0) continue;
            ++aside;
            // The set-aside copy keeps the original bytes, so nothing the user had is lost.
            EXPECT_EQ(folder.read(e.path().filename().string()), bytes);
        }
        EXPECT_EQ(aside, 1);
        PlayerPrefs::SetInt("Stash", 9);  // the store works again afterwards
        PlayerPrefs::Save();
        PlayerPrefs::SetFolder(folder.path());
        EXPECT_EQ(PlayerPrefs::GetInt("Stash"), 9);
    }
}

TEST_F(SettingsTest, DamagedEntriesAreSkippedAndTheRestKept) {
    // Six entries are bad: a text among the ints, 99999999999 beyond int, 1e300 beyond float, two
    // broken percent escapes, and a text one byte over 1 MB (1048577). Stash and CurrentLevel are
    // sound and must survive beside them.
    dir.write("settings.json",
              "{\"format\": \"getaway-settings\", \"version\": 1,"
              " \"int\": {\"Stash\": 300, \"bad\": \"text\", \"huge\": 99999999999},"
              " \"float\": {\"beyondFloat\": 1e300},"
              " \"string\": {\"broken%4\": \"x\", \"CurrentLevel\": \"desert\", \"esc\": \"%ZZ\","
              " \"overLimit\": \"" + std::string((1u << 20) + 1, 'x') + "\"}}");
    eng::Debug::StartCapture();
    reload();
    EXPECT_EQ(eng::Debug::CountCaptured("skipped 6 damaged entries"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Stash"), 300);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLevel"), "desert");
    EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
    EXPECT_FALSE(PlayerPrefs::HasKey("huge"));
}

TEST_F(SettingsTest, OversizedTextsAndKeysAreRefusedWithALogLine) {
    // Exactly 1048576 bytes, the largest text accepted. The zero byte and the quote need escaping
    // in the file, so the limit has to count the bytes of the value and not their escaped form.
    std::string big(1u << 20, 'x');
    big[12345] = '\0';
    big[999] = '"';
    PlayerPrefs::SetString("Bindings", big);
    PlayerPrefs::Save();
    reload();
    EXPECT_EQ(PlayerPrefs::GetString("Bindings"), big);

    eng::Debug::StartCapture();
    // One byte over the limit. The refusal must leave the earlier value in place, neither clearing
    // nor shortening it.
    PlayerPrefs::SetString("Bindings", big + "y");
    PlayerPrefs::SetInt(std::string(5000, 'k'), 1);
    EXPECT_EQ(eng::Debug::CountCaptured("refused"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("Bindings"), big);
    EXPECT_FALSE(PlayerPrefs::HasKey(std::string(5000, 'k')));
}

TEST_F(SettingsTest, OversizedFilesAreMovedAsideUnread) {
    dir.write("settings.json", "{\"format\": \"getaway-settings\", \"int\": {\"Stash\": 5}}");
    // Grows the file to 16777217 bytes, one past the limit, by padding with zero bytes. The log
    // line expected below names the size, not a parse failure.
    std::filesystem::resize_file(dir.file("settings.json"), (16u << 20) + 1);
    eng::Debug::StartCapture();
    reload();
    EXPECT_EQ(eng::Debug::CountCaptured("is larger than 16 MB; moved aside"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Stash"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.json")));
}

TEST_F(SettingsTest, TheStoreNeverGrowsPastWhatItCanReadBack) {
    std::string text(1u << 20, '\n');  // every byte escaped: three in the file
    eng::Debug::StartCapture();
    // A text takes about 3 MB once escaped. Five come to 15 MB and fit under the 16 MB file limit;
    // the sixth would make 18 MB, so it is refused when set, before any file is written that the
    // next load would move aside.
    for (int i = 0; i < 6; ++i) PlayerPrefs::SetString("text" + std::to_string(i), text);
    EXPECT_EQ(eng::Debug::CountCaptured("would pass its file limit"), 1);
    PlayerPrefs::Save();
    reload();
    EXPECT_EQ(PlayerPrefs::GetString("text4"), text);
    EXPECT_FALSE(PlayerPrefs::HasKey("text5"));
}

TEST_F(SettingsTest, DataFilesAreDeletedOnlyByPlainNameInTheStoreFolder) {
    struct Case {
        const char* name;
        bool deleted;
    };
    // One leading slash is accepted and dropped. Names with a further folder part, names that are
    // empty or just dots, and the store's own file are refused.
    const Case cases[] = {
        {"/playerInfo.dat", true}, {"carInfo.dat", true}, {"/missing.dat", false}, {"../playerInfo.dat", false},
        {"sub/playerInfo.dat", false}, {"", false}, {"/", false}, {"..", false}, {"settings.json", false},
    };
    for (const auto& c : cases) {
        // Written anew for each case, because an earlier case may have deleted them.
        dir.write("playerInfo.dat", "p");
        dir.write("carInfo.dat", "c");
        dir.write("sub/playerInfo.dat", "s");
        PlayerPrefs::SetInt("keep", 1);
        PlayerPrefs::Save();
        EXPECT_EQ(PlayerPrefs::DeleteDataFile(c.name), c.deleted) << c.name;
        // The copy in the subfolder must survive every name, including the one that spells out its
        // path.
        EXPECT_TRUE(std::filesystem::exists(dir.file("sub/playerInfo.dat"))) << c.name;
        EXPECT_TRUE(std::filesystem::exists(dir.file("settings.json"))) << c.name;
    }
}

TEST_F(SettingsTest, QuittingWritesTheStore) {
    PlayerPrefs::SetInt("Stash", 42);
    eng::Application::Quit();
    // The test does not call Save itself: the file has to come from Quit and the frame that
    // follows it.
    eng::Engine::Frame(1.0 / 60.0);
    ASSERT_TRUE(std::filesystem::exists(dir.file("settings.json")));
    reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Stash"), 42);
}

}  // namespace
