/*
 * Builds one child object of a code-made model, adding the mesh components only when there is a
 * mesh to show.
 */
#include "engine/render/model_part.h"

#include "engine/render/renderer.h"

namespace eng {

GameObject* ModelPart(GameObject* parent, const char* name, Vector3 at, MeshPtr mesh, Color colour, Shading shading) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->setLocalPosition(at);
    if (mesh) {
        go->AddComponent<MeshFilter>()->setMesh(std::move(mesh));
        // Parts of equal colour and shading share one material, so changing it recolours them all.
        go->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor(colour, shading));
    }
    return go;
}

}  // namespace eng
