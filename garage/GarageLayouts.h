// The panels beside the garage's weapon and mod rows: while the row has the focus, the
// browsed item's model, a lock sign when it is not owned, and its name, description and
// price. The rows tell the panels through the stored flags "WeaponButtonActive" and
// "PerkButtonActive".
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"

class ItemLayout : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> visuals;
    eng::Handle<eng::GameObject> lukko;
    eng::Handle<eng::TextMesh> teksti;
    // "weapon" or "mod": the panel builds one model per item from primitives under itself
    // when `visuals` is not given in scene data.
    std::string builtVisuals;

    void Awake() override;
    void Update() override;

protected:
    virtual const char* flagKey() const = 0;
    virtual int item() const = 0;
    virtual bool owned() const = 0;
    virtual std::string line() const = 0;   // empty for no text

private:
    void hide();
    void buildVisuals();
};

class WeaponLayout : public ItemLayout {
protected:
    const char* flagKey() const override { return "WeaponButtonActive"; }
    int item() const override;
    bool owned() const override;
    std::string line() const override;
};

class UpgradeLayout : public ItemLayout {
public:
    int lastActivity = 0;

protected:
    const char* flagKey() const override { return "PerkButtonActive"; }
    int item() const override;
    bool owned() const override;
    std::string line() const override;
};
