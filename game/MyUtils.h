// Text helpers shared by the HUD, the menus and the garage: time codes, glyphs, a blinking
// colour tag, CamelCase splitting and shuffling. The blink state is shared by every caller,
// so texts blinking together step the same cycle.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

class MyUtils {
public:
    static int arrowLeft;
    static int arrowRight;
    static const std::string m_ColorsStr[3];
    static int iStr;
    static std::string cacheColStr;
    static float nextFlickerStr;
    static float flickerRateStr;
    static const eng::Color m_Colors[3];
    static int i;
    static eng::Color cacheCol;
    static float nextFlicker;
    static float flickerRate;

    // The one-character text (UTF-8) of a 16-bit character code.
    static std::string intToAscii(int code);
    static std::string asciiLeft();
    static std::string asciiRight();
    static std::string asciiRight(int amount);
    // Minutes, seconds and hundredths, "00:00.00"; minutes are not capped.
    static std::string floatToTimecodeString(float t);
    static std::string strBlinkingColorTag();
    static eng::Color BlinkingColor();
    // Puts a space before every capital letter inside a word: "chopperDefense" → "chopper Defense".
    static std::string strCleanUp(const std::string& input);
    // Shuffles in place: for each i, swaps with a uniform pick from i to the end.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& items) {
        int n = static_cast<int>(items.size());
        for (int k = 0; k < n; ++k) std::swap(items[k], items[eng::Random::Range(k, n)]);
        return items;
    }
    static void Testing(const std::string& text);
    // Upper case of the ASCII letters; other characters stay as they are.
    static std::string ToUpper(std::string text);

    // Back to the start-of-run blink state (the engine's reset does this).
    static void ResetState();
};
