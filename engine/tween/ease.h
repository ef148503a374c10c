// Easing curves: each maps the share of a tween's time done (0..1) to the share of its
// change applied. Back and elastic curves leave 0..1 on the way.
#pragma once

#include <string_view>

#include "engine/core/register.h"

namespace eng {

enum class Ease {
    Linear = 0,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// How a tween repeats: from the start again, back and forth, or onward from where the last
// cycle ended.
enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

float EaseValue(Ease ease, float t);

std::string_view EaseName(Ease ease);
bool ParseEase(std::string_view name, Ease& out);
std::string_view LoopTypeName(LoopType type);
bool ParseLoopType(std::string_view name, LoopType& out);

namespace detail {
// Scene data names curves and loop kinds ("OutQuad", "Yoyo") or gives their numbers.
template <class E, bool (*Parse)(std::string_view, E&), std::string_view (*Print)(E), int Count>
struct NamedEnumCodec {
    static constexpr const char* name = "enum";
    static bool read(E& out, const json& j, LoadContext&, std::string& err) {
        if (j.is_string() && Parse(j.get_ref<const std::string&>(), out)) return true;
        if (j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() < Count) {
            out = static_cast<E>(j.get<int64_t>());
            return true;
        }
        err = str("unknown value ", j.dump());
        return false;
    }
    static json write(const E& v) { return std::string(Print(v)); }
    static void copy(E& d, const E& s, const CloneMap&) { d = s; }
};
}  // namespace detail

template <>
struct FieldCodec<Ease> : detail::NamedEnumCodec<Ease, ParseEase, EaseName, kEaseCount> {};
template <>
struct FieldCodec<LoopType> : detail::NamedEnumCodec<LoopType, ParseLoopType, LoopTypeName, 3> {};

}  // namespace eng
