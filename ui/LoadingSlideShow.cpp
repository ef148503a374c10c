/*
 * Runs the loading screen's slides a limited number of times, counted in the preferences, and then
 * presses the continue button itself. Awake decides between slides, a fixed set and skipping;
 * Start raises the count and starts the timer that calls NextSlide. Awake reads the count before
 * Start raises it, so both judge the same value. Update blinks the skip hint once `blinkCol` is
 * set.
 */
#include "ui/LoadingSlideShow.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/LocalizationManager.h"
#include "ui/ButtonScriptCS.h"

REGISTER_COMPONENT(LoadingSlideShow) {
    t.field("myText", &LoadingSlideShow::myText);
    t.field("slides", &LoadingSlideShow::slides);
    t.field("current", &LoadingSlideShow::current);
    t.field("delay", &LoadingSlideShow::delay);
    t.field("loop", &LoadingSlideShow::loop);
    t.field("nappi", &LoadingSlideShow::nappi);
    t.field("guideText", &LoadingSlideShow::guideText);
    t.field("cacheLang", &LoadingSlideShow::cacheLang);
    t.field("cacheCol", &LoadingSlideShow::cacheCol);
    t.field("blinkCol", &LoadingSlideShow::blinkCol);
    t.field("flickerRate", &LoadingSlideShow::flickerRate);
    t.field("m_Colors", &LoadingSlideShow::m_Colors);
    t.field("maxShowTimes", &LoadingSlideShow::maxShowTimes);
    t.field("useSets", &LoadingSlideShow::useSets);
    t.field("sets", &LoadingSlideShow::sets);
    t.op("NextSlide", &LoadingSlideShow::NextSlide);
}

namespace {
bool practiceMode() {
    const GameManager* gm = GameManager::Instance.get();
    return gm && gm->omegaManMode;
}
void setActive(const eng::Handle<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

bool LoadingSlideShow::slidesRun() const {
    // The limit itself still passes: with `maxShowTimes` at 2, the slides run at counts 0, 1 and
    // 2.
    return eng::PlayerPrefs::GetInt(kShowedKey, 0) <= maxShowTimes;
}

void LoadingSlideShow::showSet(size_t index, bool on) {
    if (index < sets.size()) setActive(sets[index], on);
}

void LoadingSlideShow::Awake() {
    blinkCol = false;
    cacheLang = LocalizationManager::Translate("lang_tapHereToSkip");
    current = 0;
    for (const auto& s : slides) setActive(s, false);
    // Beyond this point it is practice mode or the count is used up. Without sets the button is
    // pressed at once; with them, set 0 shows in practice and set 1 otherwise, and the hint starts
    // blinking.
    if (!practiceMode() && slidesRun()) return;
    if (!useSets) {
        PressButton();
        return;
    }
    const bool practice = practiceMode();
    showSet(0, practice);
    showSet(1, !practice);
    blinkCol = true;
}

void LoadingSlideShow::Start() {
    // Practice mode runs the slides whatever the count says, and raises it as well.
    if (!slidesRun() && !practiceMode()) return;
    eng::PlayerPrefs::SetInt(kShowedKey, eng::PlayerPrefs::GetInt(kShowedKey, 0) + 1);
    // Without slides there is nothing to step through.
    if (!slides.empty()) InvokeRepeating("NextSlide", 0, delay);
}

void LoadingSlideShow::NextSlide() {
    if (eng::TextMesh* t = myText.get()) t->text.clear();
    for (const auto& s : slides) setActive(s, false);
    const int count = static_cast<int>(slides.size());
    // With 3 slides, calls one to three show them and the fourth ends the round: it turns on the
    // hint, then presses the button and stops the timer. When looping, that same call goes on to
    // show the first slide again.
    if (current >= count) {
        current = 0;
        blinkCol = true;
        if (!loop) {
            PressButton();
            CancelInvoke("NextSlide");
            return;
        }
    }
    // This still holds after the reset only when the list is empty, and it keeps the index below
    // in range.
    if (current >= count) return;
    setActive(slides[static_cast<size_t>(current)], true);
    // Raised before the caption is written, so the index of the next slide doubles as the number
    // of this one: the first of 3 reads (1/3).
    ++current;
    if (eng::TextMesh* t = myText.get()) t->text = "(" + std::to_string(current) + "/" + std::to_string(count) + ")";
}

// The button's guards are for menus of a paused round: on the loading screen nothing is
// paused, so its own press would be dropped.
void LoadingSlideShow::PressButton() {
    ButtonScriptCS* b = nappi.get();
    if (!b) return;
    b->disableIfNotPaused = false;
    b->Click(1);
}

void LoadingSlideShow::Update() {
    eng::TextMesh* hint = guideText.get();
    if (!blinkCol || !hint) return;
    const float now = eng::Time::time();
    if (now > nextFlicker) {
        // The index wraps to 0 after the last colour and also when the list is empty. An empty
        // entry keeps the previous colour for its turn.
        i = i + 1 < static_cast<int>(m_Colors.size()) && i + 1 >= 0 ? i + 1 : 0;
        if (i < static_cast<int>(m_Colors.size()) && !m_Colors[static_cast<size_t>(i)].empty())
            cacheCol = m_Colors[static_cast<size_t>(i)];
        nextFlicker = now + flickerRate;
    }
    hint->text = "<color=" + cacheCol + ">" + cacheLang + "</color>";
}
