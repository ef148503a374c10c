/*
 * Counts down in real time over a black screen and hands control back through a one-time callback,
 * on an object that survives scene changes and destroys itself at zero.
 */
#include "services/AdvertCountdown.h"

#include <cmath>
#include <string>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"

REGISTER_COMPONENT(AdvertCountdown) {
    t.field("secondsLeft", &AdvertCountdown::secondsLeft);
}

AdvertCountdown* AdvertCountdown::Show(float seconds, std::function<void()> done) {
    eng::GameObject* go = eng::GameObject::Create("AdvertCountdown");
    eng::DontDestroyOnLoad(go);
    AdvertCountdown* ad = go->AddComponent<AdvertCountdown>();
    ad->secondsLeft = seconds;
    ad->onDone = std::move(done);
    return ad;
}

void AdvertCountdown::Update() {
    if (secondsLeft <= 0) return;
    secondsLeft -= eng::Time::unscaledDeltaTime();
    if (secondsLeft > 0) return;
    // The callback leaves the member before it runs, so it fires once and owes nothing to this
    // component's state, even if it loads a scene.
    std::function<void()> done = std::move(onDone);
    onDone = nullptr;
    eng::Destroy(gameObject());
    if (done) done();
}

void AdvertCountdown::OnGUI() {
    eng::Rect screen{0, 0, static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
    eng::GUI::DrawRect(screen, {0, 0, 0, 1});
    // Rounded up, so 2.1 seconds left reads 3.
    eng::GUI::Label({screen.width * 0.5f - 60, screen.height * 0.5f - 12, 120, 24},
                    "ADVERT " + std::to_string(static_cast<int>(std::ceil(secondsLeft))));
}
