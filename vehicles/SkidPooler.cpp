/*
 * Builds the level's skid pools once and turns pooled objects into visible marks. Wheel markers
 * find the pooler through the static current, ask it for a free object, and pass a mark with its
 * corners to LaySkidQuad, or place a puff and switch it on. Awake sets current and Start fills the
 * lists, so a marker that asks earlier has to cope with no pooler or no free object.
 */
#include "vehicles/SkidPooler.h"

#include <memory>
#include <string>

#include "engine/core/register.h"
#include "engine/render/codecs.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "weapons/ObjectDestroyer.h"

using namespace eng;

Handle<SkidPooler> SkidPooler::current;

REGISTER_COMPONENT(SkidPooler) {
    using S = SkidPooler;
    t.field("pooledAmount", &S::pooledAmount).field("skidMat", &S::skidMat).field("sand", &S::sand);
    t.field("gravel", &S::gravel).field("snow", &S::snow).field("tireSmoke", &S::tireSmoke);
    t.field("pooledSkidmark", &S::pooledSkidmark).field("pooledSand", &S::pooledSand).field("pooledGravel", &S::pooledGravel);
    t.field("pooledSnow", &S::pooledSnow).field("pooledTireSmoke", &S::pooledTireSmoke);
}

void LaySkidQuad(GameObject* mark, std::vector<Vector3> corners, const std::array<Vector2, 4>& uvs) {
    auto mesh = std::make_shared<Mesh>("skidmark");
    mesh->setVertices(std::move(corners));
    // Both triangles share the diagonal from 0 to 2, so the corners must run round the edge of the
    // quad; swapping 2 and 3 would fold it over itself.
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateNormals();
    mesh->setUV({uvs.begin(), uvs.end()});
    if (auto* filter = mark->GetComponent<MeshFilter>()) filter->setMesh(std::move(mesh));
    // Switched on last, so the mark appears with its new shape and not the one from its previous
    // use.
    mark->SetActive(true);
}

void SkidPooler::Awake() { current = Handle<SkidPooler>(this); }

void SkidPooler::OnDestroy() {
    // If another pooler has taken over current in the meantime, its handle must survive this one's
    // end.
    if (current.get() == this) current = {};
}

void SkidPooler::Start() {
    for (auto* list : {&pooledSkidmark, &pooledSand, &pooledGravel, &pooledSnow, &pooledTireSmoke}) list->clear();
    for (int i = 0; i < pooledAmount; ++i) {
        GameObject* mark = GameObject::Create("skidmark_" + std::to_string(i));
        mark->AddComponent<MeshFilter>();
        auto* r = mark->AddComponent<MeshRenderer>();
        r->shadowCastingMode = ShadowCastingMode::Off;
        r->setSharedMaterial(skidMat);
        mark->AddComponent<ObjectDestroyer>();
        mark->SetActive(false);
        pooledSkidmark.emplace_back(mark);
    }
    // Puffs are copied switched off: an effect makes its sound each time it comes on.
    const struct {
        pool::List* list;
        const TemplateRef* original;
        const char* prefix;
    } puffs[] = {{&pooledSand, &sand, "skidSand_"},
                 {&pooledGravel, &gravel, "skidGravel_"},
                 {&pooledSnow, &snow, "skidSnow_"},
                 {&pooledTireSmoke, &tireSmoke, "skidTireSmoke_"}};
    for (const auto& p : puffs) {
        pool::Fill(*p.list, p.original->get(), pooledAmount);
        // Counts by the list's own size, not pooledAmount, so the index stays in range whatever
        // number Fill made.
        for (size_t i = 0; i < p.list->size(); ++i) (*p.list)[i]->setName(p.prefix + std::to_string(i));
    }
}
