/*
 * Looks up components, operations and fields by name in the engine's type information at run time,
 * and answers a null object, a null component or an unknown name with null or false, so callers
 * can chain the lookups without checks of their own.
 */
#include "vehicles/car_links.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/typeinfo.h"

namespace carlinks {

eng::Component* OnObject(eng::GameObject* object, std::string_view typeName) {
    return object ? object->GetComponent(typeName) : nullptr;
}

bool Call(eng::Component* component, eng::Name op, const eng::Value& arg) {
    if (!component) return false;
    const eng::OpInfo* info = component->type().findOp(op);
    if (!info) return false;
    std::string error;
    return info->call(component, arg, error);
}

bool SetFlag(eng::Component* component, eng::Name field, bool value) {
    if (!component) return false;
    const eng::FieldInfo* info = component->type().findField(field);
    if (!info) return false;
    eng::LoadContext ctx;
    std::string error;
    return info->read(component, nlohmann::json(value), ctx, error);
}

}  // namespace carlinks
