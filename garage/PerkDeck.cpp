/*
 * Lays out the deck's slot buttons and keeps their texts in step with the cards. PerkButtonCreator
 * clones the scene's first slot for the rest of the deck and links the buttons for menu movement.
 * Each slot then holds a fixed position, and UpgradeManager moves the cards between positions, so
 * a slot rereads its card every frame.
 */
#include "garage/PerkDeck.h"

#include "engine/core/register.h"
#include "engine/core/templates.h"
#include "garage/UpgradeManager.h"
#include "ui/ButtonScriptCS.h"

using namespace eng;

REGISTER_COMPONENT(PerkButtonCreator) {
    t.field("instanssi", &PerkButtonCreator::instanssi);
    t.field("yPadding", &PerkButtonCreator::yPadding);
}
REGISTER_COMPONENT(TextDeckSlotData) {
    t.field("mySlot", &TextDeckSlotData::mySlot);
    t.field("myText", &TextDeckSlotData::myText);
    t.field("locked", &TextDeckSlotData::locked);
    t.op("UpdateDescription", &TextDeckSlotData::UpdateDescription);
    t.op("SetSlotID", &TextDeckSlotData::SetSlotID);
}
REGISTER_COMPONENT(TextDeckData) { t.field("myText", &TextDeckData::myText); }

namespace {
UpgradeManager* garage() { return UpgradeManager::Instance.get(); }
}  // namespace

void PerkButtonCreator::Start() {
    GameObject* first = instanssi.get();
    UpgradeManager* um = garage();
    if (!first || !um) return;
    Transform* slot = first->transform();
    // The loop uses the first slot itself as a moving marker, so its place is kept here and
    // restored at the end.
    const Vector3 home = slot->position();
    buttonList.clear();
    buttonList.emplace_back(first->GetComponent<ButtonScriptCS>());
    for (int id = 1; id < um->getDeckCount(); ++id) {
        GameObject* copy = Instantiate(first, slot->position(), slot->rotation());
        copy->transform()->SetParent(slot->parent(), true);
        copy->transform()->setLocalScale(slot->localScale());
        // The marker steps down along its own up axis before the copy takes its place: with a
        // padding of 0.275, slot 3 ends 0.825 below the first.
        slot->setPosition(slot->position() - slot->up() * yPadding);
        copy->transform()->setPosition(slot->position());
        // Each copy needs its own position and its own text mesh to write its own card's line.
        if (auto* data = copy->GetComponent<TextDeckSlotData>()) {
            data->mySlot = id;
            data->myText = copy->GetComponent<TextMesh>();
        }
        ButtonScriptCS* button = copy->GetComponent<ButtonScriptCS>();
        // The last list entry is the slot above. A copy without a button is stored as an empty
        // handle, which leaves its neighbours unlinked across it.
        if (ButtonScriptCS* previous = buttonList.back().get(); previous && button) {
            button->myUpper = previous;
            previous->myLower = button;
        }
        // Copies start unselected; only the first slot is selected, once the column is complete.
        if (button) {
            button->active = false;
            button->UnSelect();
        }
        buttonList.emplace_back(button);
        copy->setName("perkSlot (" + std::to_string(id) + ")");
    }
    slot->setPosition(home);
    if (ButtonScriptCS* b = buttonList.front().get()) b->MuteSelect();
}

void TextDeckSlotData::Click(int suunta) {
    UpgradeManager* um = garage();
    if (!um) return;
    // Negative moves the card up; anything else, 0 included, moves it down. The description is
    // requested after the move, for this same slot.
    if (suunta < 0) um->OrderCardUp(mySlot);
    else um->OrderCardDown(mySlot);
    um->PerkDescription(mySlot);
}

void TextDeckSlotData::UpdateDescription() {
    if (UpgradeManager* um = garage()) um->PerkDescription(mySlot);
}

void TextDeckSlotData::write() {
    UpgradeManager* um = garage();
    if (!um) return;
    if (!myText) myText = GetComponent<TextMesh>();
    // Slots count from 0 but are shown from 1, and a card not yet unlocked reads as an empty slot.
    tmp = std::to_string(mySlot + 1) + "\t" +
          (um->getManualCardUnlockStatus(mySlot) ? um->getManualCardName(mySlot) : std::string("--EMPTY SLOT--"));
    if (myText) myText->text = tmp;
}

void TextDeckData::Update() {
    UpgradeManager* um = garage();
    if (!myText) myText = GetComponent<TextMesh>();
    if (um && myText) myText->text = um->getDeckOrder();
}
