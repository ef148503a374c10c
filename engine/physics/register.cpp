// Scene-data declarations of the physics components.
#include "engine/core/register.h"

#include "engine/physics/physics.h"
#include "engine/physics/world.h"

namespace eng {

// Each codec tells the loader how one value type is read, written and cloned. A specialisation
// must come before the first code that instantiates it, so keep these above the declare functions
// whose t.field calls may need them.
template <>
struct FieldCodec<JointSpring> {
    // The accepted shape is spelled out in err because it is the only hint the writer of the scene
    // data gets; out is left as it was on this path.
    static constexpr const char* name = "spring";
    static bool read(JointSpring& out, const json& j, LoadContext&, std::string& err) {
        if (!j.is_object()) {
            err = "expected {\"spring\": n, \"damper\": n, \"targetPosition\": n}";
            return false;
        }
        // Each key is paired with the address of the member it fills, so readNumbers writes
        // straight into out. Its result is passed on unchanged, with err for the reason of a
        // failure.
        return detail::readNumbers(j, {{"spring", &out.spring}, {"damper", &out.damper},
                                       {"targetPosition", &out.targetPosition}}, err);
    }
    // The keys must match those in read, or a saved spring would not load back.
    static json write(const JointSpring& s) {
        return json{{"spring", s.spring}, {"damper", s.damper}, {"targetPosition", s.targetPosition}};
    }
    // Plain assignment is enough: the value is copied whole and the clone map is not consulted.
    static void copy(JointSpring& d, const JointSpring& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<WheelFrictionCurve> {
    static constexpr const char* name = "friction curve";
    static bool read(WheelFrictionCurve& out, const json& j, LoadContext&, std::string& err) {
        if (!j.is_object()) {
            err = "expected {\"extremumSlip\", \"extremumValue\", \"asymptoteSlip\", \"asymptoteValue\", \"stiffness\"}";
            return false;
        }
        // All five numbers belong to one curve. A member added to the struct has to be added here
        // and in write, or it is lost on a save and load.
        return detail::readNumbers(j, {{"extremumSlip", &out.extremumSlip}, {"extremumValue", &out.extremumValue},
                                       {"asymptoteSlip", &out.asymptoteSlip}, {"asymptoteValue", &out.asymptoteValue},
                                       {"stiffness", &out.stiffness}}, err);
    }
    static json write(const WheelFrictionCurve& c) {
        return json{{"extremumSlip", c.extremumSlip}, {"extremumValue", c.extremumValue},
                    {"asymptoteSlip", c.asymptoteSlip}, {"asymptoteValue", c.asymptoteValue},
                    {"stiffness", c.stiffness}};
    }
    static void copy(WheelFrictionCurve& d, const WheelFrictionCurve& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<PhysicMaterial> {
    static constexpr const char* name = "material";
    static bool read(PhysicMaterial& out, const json& j, LoadContext&, std::string& err) {
        if (!j.is_object()) {
            err = "expected {\"dynamicFriction\", \"staticFriction\", \"bounciness\"}";
            return false;
        }
        // Whether a collider uses its material at all is not part of this value; that is the
        // separate hasMaterial field of the collider.
        return detail::readNumbers(j, {{"dynamicFriction", &out.dynamicFriction},
                                       {"staticFriction", &out.staticFriction}, {"bounciness", &out.bounciness}}, err);
    }
    static json write(const PhysicMaterial& m) {
        return json{{"dynamicFriction", m.dynamicFriction}, {"staticFriction", m.staticFriction},
                    {"bounciness", m.bounciness}};
    }
    static void copy(PhysicMaterial& d, const PhysicMaterial& s, const CloneMap&) { d = s; }
};

// Fields shared by the colliders that have a surface. It is a template so that the base members
// can be declared on the builder of each derived type.
template <class T>
void Collider::declareBase(TypeBuilder<T>& t) {
    t.field("isTrigger", &Collider::isTrigger_);
    t.field("hasMaterial", &Collider::hasMaterial_);
    t.field("material", &Collider::material_);
}

// The strings are the names used in scene data, so renaming one breaks existing scenes, while the
// member behind it can be renamed freely.
void BoxCollider::declare(TypeBuilder<BoxCollider>& t) {
    declareBase(t);
    t.field("center", &BoxCollider::center_);
    t.field("size", &BoxCollider::size_);
}

void SphereCollider::declare(TypeBuilder<SphereCollider>& t) {
    declareBase(t);
    t.field("center", &SphereCollider::center_);
    t.field("radius", &SphereCollider::radius_);
}

// direction is an axis index: 0 is x, 1 is y and 2 is z. BuildShape clamps other values into that
// range.
void CapsuleCollider::declare(TypeBuilder<CapsuleCollider>& t) {
    declareBase(t);
    t.field("center", &CapsuleCollider::center_);
    t.field("radius", &CapsuleCollider::radius_);
    t.field("height", &CapsuleCollider::height_);
    t.field("direction", &CapsuleCollider::direction_);
}

// triangles holds indices into vertices, three to a triangle. BuildShape skips triples that point
// outside the list and ignores one or two left over at the end.
void MeshCollider::declare(TypeBuilder<MeshCollider>& t) {
    declareBase(t);
    t.field("vertices", &MeshCollider::vertices_);
    t.field("triangles", &MeshCollider::triangles_);
    t.field("convex", &MeshCollider::convex_);
}

// heights must hold exactly countX * countZ values, for example 15 for a 5 by 3 grid; BuildShape
// gives no shape to a terrain where the numbers disagree.
void TerrainCollider::declare(TypeBuilder<TerrainCollider>& t) {
    declareBase(t);
    t.field("countX", &TerrainCollider::countX_);
    t.field("countZ", &TerrainCollider::countZ_);
    t.field("cellSize", &TerrainCollider::cellSize_);
    t.field("heights", &TerrainCollider::heights_);
}

// declareBase is not called here, so a wheel has no isTrigger, hasMaterial or material in its
// data.
void WheelCollider::declare(TypeBuilder<WheelCollider>& t) {
    t.field("center", &WheelCollider::center_);
    t.field("radius", &WheelCollider::radius_);
    t.field("suspensionDistance", &WheelCollider::suspensionDistance_);
    t.field("suspensionSpring", &WheelCollider::suspensionSpring_);
    t.field("mass", &WheelCollider::mass_);
    t.field("wheelDampingRate", &WheelCollider::wheelDampingRate_);
    t.field("forceAppPointDistance", &WheelCollider::forceAppPointDistance_);
    t.field("forwardFriction", &WheelCollider::forwardFriction_);
    t.field("sidewaysFriction", &WheelCollider::sidewaysFriction_);
}

// The fields name the members, not the setters, so checks such as the one in setMass are not part
// of this declaration. customCenterOfMass_ is left out too: OnEnable works it out from
// centerOfMass.
void Rigidbody::declare(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass_);
    t.field("drag", &Rigidbody::drag_);
    t.field("angularDrag", &Rigidbody::angularDrag_);
    t.field("useGravity", &Rigidbody::useGravity_);
    t.field("isKinematic", &Rigidbody::isKinematic_);
    t.field("detectCollisions", &Rigidbody::detectCollisions_);
    t.field("interpolation", &Rigidbody::interpolation_);
    t.field("constraints", &Rigidbody::constraints_);
    t.field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_);
    t.field("centerOfMass", &Rigidbody::centerOfMass_);
    t.op("Sleep", &Rigidbody::Sleep);
    t.op("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace eng

using eng::BoxCollider;
using eng::CapsuleCollider;
using eng::MeshCollider;
using eng::Rigidbody;
using eng::SphereCollider;
using eng::TerrainCollider;
using eng::WheelCollider;

// The name is given to the macro unqualified and outside the namespace, hence the using lines
// above. The body that follows receives the builder as t.
REGISTER_COMPONENT(BoxCollider) { BoxCollider::declare(t); }
REGISTER_COMPONENT(SphereCollider) { SphereCollider::declare(t); }
REGISTER_COMPONENT(CapsuleCollider) { CapsuleCollider::declare(t); }
REGISTER_COMPONENT(MeshCollider) { MeshCollider::declare(t); }
REGISTER_COMPONENT(TerrainCollider) { TerrainCollider::declare(t); }
REGISTER_COMPONENT(WheelCollider) { WheelCollider::declare(t); }
REGISTER_COMPONENT(Rigidbody) { Rigidbody::declare(t); }
