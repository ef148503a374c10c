/*
 * Merges several string tables into one row of keys and texts per language and answers lookups
 * from the row that myLanguage selects. Awake claims the single instance, Start fills the rows and
 * settles the stored language, and Translate gives other code access through that instance. Until
 * Start has run the rows are empty, so lookups give the placeholder.
 */
#include "game/LocalizationManager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "game/SingleInstance.h"

eng::Handle<LocalizationManager> LocalizationManager::Instance;
int LocalizationManager::myLanguage = 0;

namespace {
constexpr int kLanguages = 7;
}  // namespace

REGISTER_COMPONENT(LocalizationManager) {
    t.op("ChangeLanguage", &LocalizationManager::ChangeLanguage);
}

void LocalizationManager::Awake() {
    if (!single_instance::Claim(Instance, this)) return;
}

void LocalizationManager::Start() {
    data = CSVReader::Read("dravstrings");
    if (data.empty()) eng::Debug::Log("LOCALIZATION FILE MISSING");
    // The menus keep their texts in a table of their own, one row per language as well.
    for (const char* table : {"menustrings", "garagestrings", "photostrings"}) {
        std::vector<CSVReader::Row> rows = CSVReader::Read(table);
        // Rows pair up by language index, and dravstrings sets how many there are: if it is empty,
        // the other tables add nothing.
        for (size_t i = 0; i < rows.size() && i < data.size(); ++i) data[i].merge(rows[i]);
    }
    if (!eng::PlayerPrefs::HasKey("Language")) eng::PlayerPrefs::SetInt("Language", 0);
    myLanguage = eng::PlayerPrefs::GetInt("Language");
    // Valid ids are 0 to 6, so a stored 9 becomes 6 and is written back.
    if (myLanguage < 0 || myLanguage >= kLanguages) {
        eng::Debug::Log("Language ", myLanguage, " is outside 0 to ", kLanguages - 1, "; clamped");
        myLanguage = std::clamp(myLanguage, 0, kLanguages - 1);
        eng::PlayerPrefs::SetInt("Language", myLanguage);
    }
}

void LocalizationManager::ChangeLanguage(int languageId) {
    // The id is kept as given; getTranslation checks it against the rows.
    eng::PlayerPrefs::SetInt("Language", languageId);
    myLanguage = languageId;
}

std::string LocalizationManager::getTranslation(std::string_view key) const {
    // A stored language beyond the table's rows is a bad setting, not a reason to fail.
    if (myLanguage < 0 || myLanguage >= static_cast<int>(data.size())) return "...";
    const CSVReader::Row& row = data[static_cast<size_t>(myLanguage)];
    auto it = row.find(key);
    return it == row.end() ? "..." : CSVReader::ToText(it->second);
}

std::string LocalizationManager::Translate(std::string_view key) {
    return Instance ? Instance->getTranslation(key) : "...";
}
