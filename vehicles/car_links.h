// What the car asks of the components that sit beside it but are built elsewhere: the damage
// receiver ("Hitpoints") and the skid markers ("SkidmarkerCS"). They are reached by type and
// operation name through the component registry, so a car drives whether or not they are
// present; a call to a part that is missing is skipped.
#pragma once

#include <string_view>

#include "engine/core/gameobject.h"
#include "engine/core/typeinfo.h"

namespace carlinks {

// The first component of the named type on the object, or null.
eng::Component* OnObject(eng::GameObject* object, std::string_view typeName);
// Adds a component by its registered type name (for collider types that cannot be created
// from outside the physics library); null when no such type is registered.
template <class T>
T* AddByName(eng::GameObject* object, std::string_view typeName) {
    const eng::TypeInfo* type = eng::TypeInfo::Find(typeName);
    return type ? static_cast<T*>(object->AddComponent(*type)) : nullptr;
}
// Runs a declared operation of the component; false when it has none of that name.
bool Call(eng::Component* component, eng::Name op, const eng::Value& arg = {});
// Sets a declared bool field of the component; false when it has none of that name.
bool SetFlag(eng::Component* component, eng::Name field, bool value);

}  // namespace carlinks
