// A fixed text of a menu (a title, a hint) from the localization table, shown in the current
// language and refreshed when the language changes.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"

class LocalizedLabel : public eng::Component {
public:
    std::string languageKey;
    eng::Handle<eng::TextMesh> myText;   // the object's own when not set

    void Start() override;
    void Update() override;

private:
    int shownLanguage_ = -1;
};
