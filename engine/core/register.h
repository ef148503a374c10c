// Declaring a component type: its fields for scene data and its operations for messages
// and timed calls. In the type's .cpp file:
//
//   REGISTER_COMPONENT(ObjectDestroyer) {
//       t.field("lifespan", &ObjectDestroyer::lifespan);
//       t.op("Destroy", &ObjectDestroyer::Destroy);
//   }
//
// Field types: bool, int, int64, float, double, std::string, enums (as integers), Vector2,
// Vector3, Quaternion (Euler degrees or x, y, z, w), Color ("#RRGGBBAA" or numbers),
// Handle<GameObject> and Handle<any component> ({"ref": "path"}), TemplateRef (a name), and
// std::vector of any of them. Modules add their own by specialising FieldCodec.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/typeinfo.h"

namespace eng {

using json = nlohmann::json;

// How one field type is read from scene data, written back (for the headless runner) and
// copied between a template and its copy.
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
// type_name() calls whole and fractional numbers alike "number", so 2.5 in an integer field
// reports "expected an integer, got number".
inline const char* jsonKind(const json& j) { return j.type_name(); }
// A number that a float holds (a larger one would turn into infinity); false otherwise.
bool readFloat(const json& j, float& out);
// Reads a list of exactly `n` numbers that floats hold.
bool readFloats(const json& j, float* out, size_t n);
// Reads the named numbers of an object; missing keys keep their value. False, naming the
// key in `err` and changing nothing, when one is not such a number.
bool readNumbers(const json& j, std::initializer_list<std::pair<const char*, float*>> fields, std::string& err);
// Takes "#RRGGBB", "#RRGGBBAA" or a list of three or four numbers; alpha is 1 when left out. List
// values are not clamped, so 2.0 stays 2.0. `out` changes only on success.
bool parseColor(const json& j, Color& out);
std::string colorToHex(const Color& c);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static constexpr const char* name = "bool";
    static bool read(bool& out, const json& j, LoadContext&, std::string& err) {
        if (j.is_boolean()) { out = j.get<bool>(); return true; }
        // Whole numbers count as flags: 0 is false and 2 or -1 is true. A fractional form such as
        // 1.0 is refused.
        if (j.is_number_integer()) { out = j.get<int64_t>() != 0; return true; }
        err = str("expected a bool, got ", detail::jsonKind(j));
        return false;
    }
    static json write(const bool& v) { return v; }
    static void copy(bool& d, const bool& s, const CloneMap&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr const char* name = "int";
    static bool read(T& out, const json& j, LoadContext&, std::string& err) {
        if (j.is_number_integer()) { out = static_cast<T>(j.get<int64_t>()); return true; }
        // A number written with a fraction passes when it has no remainder: 3.0 is read as 3,
        // while 3.5 falls through to the error.
        if (j.is_number_float()) {
            double d = j.get<double>();
            // Only whole numbers that an int64 holds; a cast of a larger one is undefined.
            if (std::abs(d) < 9.2e18 && d == static_cast<double>(static_cast<int64_t>(d))) {
                out = static_cast<T>(d);
                return true;
            }
        }
        err = str("expected an integer, got ", detail::jsonKind(j));
        return false;
    }
    static json write(const T& v) { return static_cast<int64_t>(v); }
    static void copy(T& d, const T& s, const CloneMap&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr const char* name = "enum";
    static bool read(T& out, const json& j, LoadContext&, std::string& err) {
        // Stricter than the integer codec: 2.0 is refused here, and so is an enumerator's name.
        if (j.is_number_integer()) { out = static_cast<T>(j.get<int64_t>()); return true; }
        err = str("expected an enumeration value (integer), got ", detail::jsonKind(j));
        return false;
    }
    static json write(const T& v) { return static_cast<int64_t>(v); }
    static void copy(T& d, const T& s, const CloneMap&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr const char* name = "float";
    static bool read(T& out, const json& j, LoadContext&, std::string& err) {
        if (j.is_number()) {
            double d = j.get<double>();
            // The limit is that of T, so 1e39 is out of range for a float field but fits a double.
            if (std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max())) {
                out = static_cast<T>(d);
                return true;
            }
            err = "number out of range";
            return false;
        }
        // JSON has no literal for infinity, so these two exact strings stand for it; write
        // produces the same ones.
        if (j.is_string() && (j == "Infinity" || j == "-Infinity")) {
            out = j == "Infinity" ? std::numeric_limits<T>::infinity() : -std::numeric_limits<T>::infinity();
            return true;
        }
        err = str("expected a number, got ", detail::jsonKind(j));
        return false;
    }
    static json write(const T& v) {
        if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
        if (std::isnan(v)) return nullptr;
        return static_cast<double>(v);
    }
    static void copy(T& d, const T& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* name = "text";
    static bool read(std::string& out, const json& j, LoadContext&, std::string& err) {
        if (j.is_string()) { out = j.get<std::string>(); return true; }
        err = str("expected a text, got ", detail::jsonKind(j));
        return false;
    }
    static json write(const std::string& v) { return v; }
    static void copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<Vector2> {
    static constexpr const char* name = "vector2";
    static bool read(Vector2& out, const json& j, LoadContext&, std::string& err) {
        // Read into a scratch array, because readFloats may fill part of it before failing; `out`
        // keeps its old value then.
        float v[2];
        if (detail::readFloats(j, v, 2)) {
            out = {v[0], v[1]};
            return true;
        }
        err = "expected [x, y] with finite numbers";
        return false;
    }
    static json write(const Vector2& v) { return json::array({v.x, v.y}); }
    static void copy(Vector2& d, const Vector2& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<Vector3> {
    static constexpr const char* name = "vector3";
    static bool read(Vector3& out, const json& j, LoadContext&, std::string& err) {
        float v[3];
        if (detail::readFloats(j, v, 3)) {
            out = {v[0], v[1], v[2]};
            return true;
        }
        err = "expected [x, y, z] with finite numbers";
        return false;
    }
    static json write(const Vector3& v) { return json::array({v.x, v.y, v.z}); }
    static void copy(Vector3& d, const Vector3& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<Quaternion> {
    static constexpr const char* name = "rotation";
    static bool read(Quaternion& out, const json& j, LoadContext&, std::string& err) {
        float v[4];
        // The list length chooses the meaning, since readFloats accepts only an exact count: three
        // numbers are Euler angles, four are x, y, z, w.
        if (detail::readFloats(j, v, 3)) {
            out = Quaternion::Euler(v[0], v[1], v[2]);
            return true;
        }
        if (detail::readFloats(j, v, 4)) {
            out = Quaternion{v[0], v[1], v[2], v[3]}.normalized();
            return true;
        }
        err = "expected Euler angles [x, y, z] or a quaternion [x, y, z, w]";
        return false;
    }
    static json write(const Quaternion& q) {
        Vector3 e = q.eulerAngles();
        return json::array({e.x, e.y, e.z});
    }
    static void copy(Quaternion& d, const Quaternion& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<Color> {
    static constexpr const char* name = "colour";
    static bool read(Color& out, const json& j, LoadContext&, std::string& err) {
        if (detail::parseColor(j, out)) return true;
        err = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0 to 1";
        return false;
    }
    static json write(const Color& c) { return detail::colorToHex(c); }
    static void copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<TemplateRef> {
    static constexpr const char* name = "template";
    static bool read(TemplateRef& out, const json& j, LoadContext&, std::string& err) {
        if (j.is_null()) { out = TemplateRef(); return true; }
        if (j.is_string()) { out = TemplateRef(j.get<std::string>()); return true; }
        // contains() has to come first: j is const, and operator[] on a const json with a missing
        // key is undefined behaviour.
        if (j.is_object() && j.contains("template") && j["template"].is_string()) {
            out = TemplateRef(j["template"].get<std::string>());
            return true;
        }
        err = "expected a template name";
        return false;
    }
    static json write(const TemplateRef& v) { return v.empty() ? json() : json(v.name()); }
    static void copy(TemplateRef& d, const TemplateRef& s, const CloneMap&) { d = s; }
};

// References to objects and components: {"ref": "path"} or "path"; null for none. The
// component referred to is the first one of the field's type on that object.
template <class T>
struct FieldCodec<Handle<T>> {
    static constexpr const char* name = "reference";
    static bool read(Handle<T>& out, const json& j, LoadContext& ctx, std::string& err) {
        if (j.is_null()) { out.reset(); return true; }
        std::string path;
        if (j.is_string()) path = j.get<std::string>();
        else if (j.is_object() && j.contains("ref") && j["ref"].is_string()) path = j["ref"].get<std::string>();
        else {
            err = "expected a reference {\"ref\": \"path\"}";
            return false;
        }
        // The object named may not exist yet while others are still being read, so only the
        // target's address and the path are kept for later. The field must therefore stay at this
        // address, and ctx alive, until the deferred list has run.
        Handle<T>* target = &out;
        LoadContext* c = &ctx;
        std::string object = ctx.object, component = ctx.component;
        ctx.deferred.push_back([target, path, c, object, component] {
            GameObject* go = c->resolve ? c->resolve(path) : nullptr;
            if (!go) {
                // The reading object's name is put back for the length of the report, so the error
                // points to the object holding the reference and not to whichever one ctx names
                // now.
                std::string saved = c->object;
                c->object = object;
                c->error("", str("reference \"", path, "\" names no object"));
                c->object = saved;
                return;
            }
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = Handle<GameObject>(go);
            } else {
                T* comp = go->GetComponent<T>();
                if (!comp) {
                    std::string saved = c->object;
                    c->object = object;
                    c->error("", str("reference \"", path, "\" has no ", typeOf<T>().name));
                    c->object = saved;
                    return;
                }
                *target = Handle<T>(comp);
            }
        });
        // True means only that the reference is well formed. Whether the path leads anywhere is
        // known when the deferred call runs, and a miss is reported through the context.
        return true;
    }
    static json write(const Handle<T>& v) {
        T* p = v.get();
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) return p->name();
        else return p->gameObject()->name();
    }
    static void copy(Handle<T>& d, const Handle<T>& s, const CloneMap& map) {
        // The target goes through the clone map instead of being copied as it stands, which lets a
        // reference between parts of a template lead to the matching part of the copy. An empty or
        // expired handle skips the map.
        T* p = s.get();
        d = p ? Handle<T>(static_cast<T*>(map.remap(p))) : Handle<T>();
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* name = "list";
    static bool read(std::vector<T>& out, const json& j, LoadContext& ctx, std::string& err) {
        if (!j.is_array()) {
            err = str("expected a list, got ", detail::jsonKind(j));
            return false;
        }
        // Cleared first so that every item starts from its default and none keeps a value from the
        // old list. All items are made before any is read, because a list of handles queues the
        // address of each one and growing the list later would move them.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            std::string e;
            // std::vector<bool> packs its items and hands out a proxy, not a bool&, so the item is
            // read into a local first.
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                if (!FieldCodec<bool>::read(b, j[i], ctx, e)) { err = str("item ", i, ": ", e); return false; }
                out[i] = b;
            } else {
                // The index goes in front of the item's own message: [1, "x"] in an int list gives
                // "item 1: expected an integer, got string". Items before the bad one stay in
                // `out`.
                if (!FieldCodec<T>::read(out[i], j[i], ctx, e)) { err = str("item ", i, ": ", e); return false; }
            }
        }
        return true;
    }
    static json write(const std::vector<T>& v) {
        json a = json::array();
        for (size_t i = 0; i < v.size(); ++i) a.push_back(FieldCodec<T>::write(static_cast<T>(v[i])));
        return a;
    }
    // Goes item by item instead of assigning the whole list, so that handles inside it pass
    // through the clone map too.
    static void copy(std::vector<T>& d, const std::vector<T>& s, const CloneMap& map) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) d[i] = s[i];
            else FieldCodec<T>::copy(d[i], s[i], map);
        }
    }
};

namespace detail {

// Converts the value sent with a message into the one parameter of an operation. Value::to does
// the work for the types listed first; the others borrow its float or int form. On failure `err`
// describes what was sent and the operation is not called.
template <class A>
bool convertArg(const Value& v, A& out, std::string& err) {
    if constexpr (std::is_same_v<A, int> || std::is_same_v<A, float> || std::is_same_v<A, bool> ||
                  std::is_same_v<A, std::string> || std::is_same_v<A, GameObject*> || std::is_same_v<A, Vector3>) {
        if (v.to(out)) return true;
        err = str("cannot take ", v.describe());
        return false;
    } else if constexpr (std::is_same_v<A, double>) {
        float f;
        if (v.to(f)) { out = f; return true; }
        err = str("cannot take ", v.describe());
        return false;
    } else if constexpr (std::is_enum_v<A>) {
        int i;
        if (v.to(i)) { out = static_cast<A>(i); return true; }
        err = str("cannot take ", v.describe());
        return false;
    } else {
        // The condition depends on A so that it fires only when this branch is instantiated; a
        // plain false could stop the build for supported types as well.
        static_assert(sizeof(A) == 0, "unsupported operation argument type");
        return false;
    }
}

}  // namespace detail

// Fills the TypeInfo of one component type. The field and operation calls wrap typed member
// pointers in functions that take plain Component pointers, so their callers need not know T. The
// casts inside are unchecked: those functions may be given only components that are a T.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // C is deduced apart from T because the address of an inherited member has the base's type:
    // &Derived::x is an F Base::* when Base declares x.
    template <class F, class C>
    TypeBuilder& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.key = Name(name);
        f.typeName = FieldCodec<F>::name;
        f.read = [member](Component* c, const json& j, LoadContext& ctx, std::string& err) {
            return FieldCodec<F>::read(static_cast<T*>(c)->*member, j, ctx, err);
        };
        f.write = [member](const Component* c, json& out) {
            out = FieldCodec<F>::write(static_cast<const T*>(c)->*member);
        };
        f.copy = [member](Component* d, const Component* s, const CloneMap& map) {
            FieldCodec<F>::copy(static_cast<T*>(d)->*member, static_cast<const T*>(s)->*member, map);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A value the component works out when asked, which the headless runner can print like a
    // field; scene data cannot set it and copies do not carry it.
    template <class R, class C>
    TypeBuilder& readout(const char* name, R (C::*getter)() const) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.key = Name(name);
        f.typeName = "readout";
        f.read = [](Component*, const json&, LoadContext&, std::string& err) {
            err = "a readout cannot be set";
            return false;
        };
        // The result goes straight into the JSON value, without a FieldCodec, so R must be a type
        // that nlohmann::json converts by itself.
        f.write = [getter](const Component* c, json& out) { out = (static_cast<const T*>(c)->*getter)(); };
        f.copy = [](Component*, const Component*, const CloneMap&) {};
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class C, class... A>
    TypeBuilder& op(const char* name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        static_assert(sizeof...(A) <= 1, "operations take no argument or one");
        OpInfo o;
        o.name = Name(name);
        o.arity = static_cast<int>(sizeof...(A));
        if constexpr (sizeof...(A) == 0) {
            // A value sent to an operation without a parameter is ignored, not treated as an
            // error.
            o.call = [fn](Component* c, const Value&, std::string&) {
                (static_cast<T*>(c)->*fn)();
                return true;
            };
        } else {
            using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            o.call = [fn](Component* c, const Value& v, std::string& err) {
                if (v.empty()) {
                    err = "the operation needs an argument";
                    return false;
                }
                // Arg is the parameter type without const or reference, so for a const
                // std::string& parameter the text lives in this local and is gone after the call;
                // an operation must copy what it keeps.
                Arg a{};
                if (!detail::convertArg(v, a, err)) return false;
                (static_cast<T*>(c)->*fn)(a);
                return true;
            };
        }
        // Keyed by the name's interned number, so finding an operation needs no text comparison.
        // Declaring the same name again replaces the earlier one.
        info_.ops[o.name.id()] = std::move(o);
        return *this;
    }

    // Fields and operations of a declared base component type are inherited.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        // Kept as a function and not called here, so the base's registration may run before or
        // after this one; the order of static objects in different .cpp files is not fixed.
        info_.base = [] { return static_cast<const TypeInfo*>(&typeOf<B>()); };
        return *this;
    }

    // Default position in the per-frame lists (lower first); scene data can override it.
    TypeBuilder& order(int executionOrder) {
        info_.defaultOrder = executionOrder;
        return *this;
    }

    // The name scene data uses, when it differs from the C++ name.
    TypeBuilder& name(const char* sceneName) {
        pendingName_ = sceneName;
        return *this;
    }
    const char* pendingName() const { return pendingName_; }

private:
    TypeInfo& info_;
    const char* pendingName_ = nullptr;
};

template <class T>
struct TypeRegistration {
    TypeRegistration(const char* name, void (*declare)(TypeBuilder<T>&)) {
        TypeInfo& info = typeOf<T>();
        info.name = name;
        TypeBuilder<T> builder(info);
        declare(builder);
        if (builder.pendingName()) info.name = builder.pendingName();
        // Added last, when the fields, operations and final name are all in place.
        TypeInfo::Add(&info);
    }
};

}  // namespace eng

// Two steps are needed because ## pastes its operands unexpanded: the outer macro expands __LINE__
// to, say, 12, giving eng_declare_12 and not eng_declare___LINE__.
#define ENG_REG_CONCAT2(a, b) a##b
#define ENG_REG_CONCAT(a, b) ENG_REG_CONCAT2(a, b)

// Declares a component type under its C++ name (without namespaces: use
// REGISTER_COMPONENT_AS for a type inside a namespace).
#define REGISTER_COMPONENT(T) REGISTER_COMPONENT_AS(T, #T)
// The function is declared first so that the static object can take its address, and the last line
// is its header, for which the braces after the macro supply the body. Both names are static, so
// equal line numbers in two .cpp files do not clash; two uses on one line would.
#define REGISTER_COMPONENT_AS(T, SCENE_NAME)                                                         \
    static void ENG_REG_CONCAT(eng_declare_, __LINE__)(::eng::TypeBuilder<T> & t);                   \
    static ::eng::TypeRegistration<T> ENG_REG_CONCAT(eng_registration_, __LINE__)(                   \
        SCENE_NAME, &ENG_REG_CONCAT(eng_declare_, __LINE__));                                        \
    static void ENG_REG_CONCAT(eng_declare_, __LINE__)([[maybe_unused]] ::eng::TypeBuilder<T> & t)
