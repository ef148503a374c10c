/*
 * Assembles a person out of simple shapes. BuildFigure puts the body mesh on the root, hangs the
 * head and limbs below it through part(), and returns the root's renderer. Each part is a pivot
 * with a separate Shape child that carries the mesh, so turning the pivot swings the limb about
 * its joint. FigureBone finds those pivots again by path.
 */
#include "game/PersonFigure.h"

#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

using namespace eng;

namespace {

constexpr int kIgnoreRaycastLayer = 2;
constexpr float kTorsoHeight = 1.05f;

GameObject* part(GameObject* parent, const char* name, Vector3 at, MeshPtr mesh, const MaterialPtr& look,
                 Vector3 meshOffset = {}) {
    GameObject* pivot = GameObject::Create(name);
    pivot->setLayer(kIgnoreRaycastLayer);
    pivot->transform()->SetParent(parent->transform(), false);
    pivot->transform()->setLocalPosition(at);
    GameObject* shape = GameObject::Create("Shape");
    shape->setLayer(kIgnoreRaycastLayer);
    shape->transform()->SetParent(pivot->transform(), false);
    shape->transform()->setLocalPosition(meshOffset);
    shape->AddComponent<MeshFilter>()->setMesh(std::move(mesh));
    shape->AddComponent<MeshRenderer>()->setSharedMaterial(look);
    return pivot;
}

// The body box at torso height: it sits on the root so that the root's renderer is the
// figure's own for the view notices.
MeshPtr bodyMesh() {
    MeshPtr mesh = primitives::Box({0.55f, 0.7f, 0.32f});
    std::vector<Vector3> raised = mesh->vertices();
    for (Vector3& v : raised) v.y += kTorsoHeight;
    mesh->setVertices(std::move(raised));
    // The vertices have moved up by 1.05, so the bounds have to be taken anew from them.
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

MaterialPtr FigureMaterial(const char* name, Color colour, TexturePtr paint) {
    auto m = std::make_shared<Material>(name);
    // A painted material ignores `colour`: white leaves the texture untinted. The test has to come
    // before the move below, which empties `paint`.
    m->setColor(paint ? Color::white() : colour);
    if (paint) m->setMainTexture(std::move(paint));
    return m;
}

MeshRenderer* BuildFigure(GameObject* root, const FigureLook& look) {
    root->AddComponent<MeshFilter>()->setMesh(bodyMesh());
    auto* body = root->AddComponent<MeshRenderer>();
    body->setSharedMaterial(look.clothes);
    // The torso is an empty pivot, since the body box is on the root. A clip that moves it carries
    // only the head and cap along.
    GameObject* torso = GameObject::Create("Torso");
    torso->transform()->SetParent(root->transform(), false);
    torso->transform()->setLocalPosition({0, kTorsoHeight, 0});
    GameObject* head = part(torso, "Head", {0, 0.55f, 0}, primitives::Box({0.32f, 0.32f, 0.32f}), look.head);
    if (look.cap) {
        const MaterialPtr cap = FigureMaterial("figure cap", *look.cap);
        part(head, "Cap", {0, 0.19f, 0}, primitives::Cylinder(0.2f, 0.08f, 10), cap);
        part(head, "Peak", {0, 0.15f, 0.2f}, primitives::Box({0.3f, 0.03f, 0.12f}), cap);
    }
    // The offset drops the box below its hip pivot: the pivot is at 0.75, the box centre at 0.38,
    // so a centred box 0.75 tall ends just above the root's origin.
    part(root, "LegL", {-0.14f, 0.75f, 0}, primitives::Box({0.2f, 0.75f, 0.22f}), look.clothes, {0, -0.37f, 0});
    part(root, "LegR", {0.14f, 0.75f, 0}, primitives::Box({0.2f, 0.75f, 0.22f}), look.clothes, {0, -0.37f, 0});
    part(root, "ArmL", {-0.36f, 1.35f, 0}, primitives::Box({0.15f, 0.62f, 0.15f}), look.clothes, {0, -0.3f, 0});
    GameObject* arm =
        part(root, "ArmR", {0.36f, 1.35f, 0}, primitives::Box({0.15f, 0.62f, 0.15f}), look.clothes, {0, -0.3f, 0});
    // Hung on the arm's pivot at the lower end of the arm box, the gun swings with the arm.
    if (look.gun)
        part(arm, "Gun", {0, -0.62f, 0.1f}, primitives::Box({0.06f, 0.12f, 0.28f}),
             FigureMaterial("figure gun", {0.15f, 0.15f, 0.17f, 1}));
    return body;
}

GameObject* FigureBone(GameObject* figure, const char* name) {
    Transform* t = figure ? figure->transform()->Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
}
