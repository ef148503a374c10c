// Translated texts: the tables "dravstrings", "menustrings", "garagestrings" and
// "photostrings", one row per language, read once at the first frame and kept for the run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/gameobject.h"
#include "game/CSVReader.h"

class LocalizationManager : public eng::Component {
public:
    static eng::Handle<LocalizationManager> Instance;
    static int myLanguage;
    std::vector<CSVReader::Row> data;

    void ChangeLanguage(int languageId);
    // The text of the key in the current language; "..." when the table, the language's row
    // or the key is missing.
    std::string getTranslation(std::string_view key) const;
    // The same through the single instance, "..." without one.
    static std::string Translate(std::string_view key);

    void Awake() override;
    void Start() override;
};
