#include "ui/RandomTips.h"

#include <random>
#include <utility>

#include "engine/core/register.h"
#include "game/MyUtils.h"

REGISTER_COMPONENT(RandomTips) {
    t.field("myText", &RandomTips::myText);
    t.field("tips", &RandomTips::tips);
    t.field("index", &RandomTips::index);
    t.field("tutorial", &RandomTips::tutorial);
    t.field("testDrive", &RandomTips::testDrive);
    t.field("martinsValley", &RandomTips::martinsValley);
    t.op("Tip", &RandomTips::Tip);
}

void RandomTips::Start() {
    if (eng::TextMesh* t = myText.get()) t->text.clear();
    if (tips.empty()) return;
    // A stream of its own: the order of the tips must not move the game's random numbers,
    // or the round that follows the loading screen would play out differently.
    static std::minstd_rand order{std::random_device{}()};
    const size_t n = tips.size();
    for (size_t p = 0; p < n; ++p)
        std::swap(tips[p], tips[std::uniform_int_distribution<size_t>(p, n - 1)(order)]);
    InvokeRepeating("Tip", 0.3f, 4.7f);
}

void RandomTips::Tip() {
    eng::TextMesh* t = myText.get();
    if (t && index < static_cast<int>(tips.size())) t->text = MyUtils::ToUpper(tips[static_cast<size_t>(index)]);
    index = index + 1 >= static_cast<int>(tips.size()) ? 0 : index + 1;
}
