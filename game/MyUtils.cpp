#include "game/MyUtils.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

int MyUtils::arrowLeft = 9668;
int MyUtils::arrowRight = 9658;
const std::string MyUtils::m_ColorsStr[3] = {"<color=#2BC5FFFF>", "<color=#F2093EFF>", "<color=#E7FF00FF>"};
int MyUtils::iStr = 0;
std::string MyUtils::cacheColStr = "<color=#F2093EFF>";
float MyUtils::nextFlickerStr = 0;
float MyUtils::flickerRateStr = 0.075f;
const eng::Color MyUtils::m_Colors[3] = {{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}};
int MyUtils::i = 0;
eng::Color MyUtils::cacheCol = {1, 0, 0, 1};
float MyUtils::nextFlicker = 0;
float MyUtils::flickerRate = 0.075f;

namespace {

// The blink clocks run on game time, which the engine's reset sets back to 0.
class MyUtilsReset : public eng::EngineModule {
public:
    MyUtilsReset() { eng::Engine::AddModule(this); }
    void reset() override { MyUtils::ResetState(); }
};
MyUtilsReset g_reset;

}  // namespace

void MyUtils::ResetState() {
    iStr = 0;
    cacheColStr = "<color=#F2093EFF>";
    nextFlickerStr = 0;
    i = 0;
    cacheCol = {1, 0, 0, 1};
    nextFlicker = 0;
}

std::string MyUtils::intToAscii(int code) {
    uint32_t c = static_cast<uint16_t>(code);
    // A lone surrogate half is no character; show the replacement mark instead.
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string MyUtils::asciiLeft() { return intToAscii(arrowLeft); }
std::string MyUtils::asciiRight() { return intToAscii(arrowRight); }

std::string MyUtils::asciiRight(int amount) {
    std::string one = asciiRight(), out;
    for (int k = 0; k < amount; ++k) out += one;
    return out;
}

std::string MyUtils::floatToTimecodeString(float t) {
    // Callers pass times of 0 or more; anything else shows as zero rather than as garbage.
    if (!(t >= 0)) t = 0;
    float c = t * 100.0f;
    float rounded = std::nearbyint(c);  // the default rounding mode: halves to even
    int32_t r = rounded >= static_cast<float>(std::numeric_limits<int32_t>::max())
                    ? std::numeric_limits<int32_t>::max()
                    : static_cast<int32_t>(rounded);
    std::string s = std::to_string(r);
    if (s.size() <= 1) s = "0" + s;
    std::string head = s.substr(0, s.size() - 2);
    int whole = head.empty() ? 0 : std::stoi(head);
    int minutes = whole / 60, seconds = whole % 60;
    auto two = [](int v) { return v <= 9 ? "0" + std::to_string(v) : std::to_string(v); };
    return two(minutes) + ":" + two(seconds) + "." + s.substr(s.size() - 2);
}

namespace {
// Steps a three-entry cycle at most once per call and at most every `rate` seconds of game time.
template <class T>
const T& blink(const T (&cycle)[3], int& index, T& cached, float& next, float rate) {
    float now = eng::Time::time();
    if (now > next) {
        index = (index + 1) % 3;
        cached = cycle[index];
        next = now + rate;
    }
    return cached;
}
}  // namespace

std::string MyUtils::strBlinkingColorTag() {
    return blink(m_ColorsStr, iStr, cacheColStr, nextFlickerStr, flickerRateStr);
}

eng::Color MyUtils::BlinkingColor() { return blink(m_Colors, i, cacheCol, nextFlicker, flickerRate); }

std::string MyUtils::strCleanUp(const std::string& input) {
    // A capital inside a word is one whose left neighbour is a word character (letters,
    // digits, underscore; bytes of non-ASCII letters count as letters).
    auto isWord = [](unsigned char ch) { return std::isalnum(ch) || ch == '_' || ch >= 0x80; };
    std::string out;
    out.reserve(input.size() + 4);
    for (size_t k = 0; k < input.size(); ++k) {
        unsigned char ch = static_cast<unsigned char>(input[k]);
        if (ch >= 'A' && ch <= 'Z' && k > 0 && isWord(static_cast<unsigned char>(input[k - 1]))) out += ' ';
        out += static_cast<char>(ch);
    }
    return out;
}

void MyUtils::Testing(const std::string& text) { eng::Debug::Log("MyUtils.Testing says: ", text); }

std::string MyUtils::ToUpper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
