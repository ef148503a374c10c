#include "ui/NewsText.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "game/GameManager.h"

REGISTER_COMPONENT(NewsText) {
    t.field("myText", &NewsText::myText);
    t.field("news", &NewsText::news);
    t.field("i", &NewsText::i);
    t.field("delay", &NewsText::delay);
    t.op("WriteNews", &NewsText::WriteNews);
}

void NewsText::Start() {
    myText = GetComponent<eng::TextMesh>();
    i = 0;
    started_ = true;
    // A ticker without headlines has nothing to show and nothing to step through.
    if (news.empty()) return;
    if (myText) myText->text = news[0];
    OnEnable();
}

// Timed calls end when the object is hidden, as the HUD is during a pause: the ticker takes
// up its beat again each time it shows.
void NewsText::OnEnable() {
    if (started_ && !news.empty() && !IsInvoking("WriteNews")) InvokeRepeating("WriteNews", delay, delay);
}

void NewsText::WriteNews() {
    const GameManager* gm = GameManager::Instance.get();
    if (gm && gm->cops && gameObject()->activeInHierarchy()) StartCoroutine(Prompter());
}

eng::Routine NewsText::Prompter() {
    i = i + 1 >= static_cast<int>(news.size()) ? 0 : i + 1;
    if (myText) myText->text = " ";
    co_await eng::WaitForSeconds(0.15f);
    if (myText && i < static_cast<int>(news.size())) myText->text = news[static_cast<size_t>(i)];
}
