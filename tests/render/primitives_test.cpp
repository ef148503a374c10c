// Primitive shapes face outwards (the winding the renderer culls by) and have their size;
// meshes refuse triangle lists that do not fit their vertices.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/primitives.h"

namespace {

namespace p = eng::primitives;

// Takes the cross product of two edges of each triangle and requires it to point away from a
// reference point behind the face. A triangle with its corners in the wrong order gives a negative
// dot product and is named by its number.
TEST(Primitives, EveryTriangleFacesAwayFromTheCentreAndTheBoxFits) {
    struct Case {
        const char* name;
        eng::MeshPtr mesh;
        eng::Vector3 centre, size;
    };
    // The centre need only lie behind every face. The wedge's slope passes through the origin,
    // where the dot product would be 0, so its centroid at -1/6 is used. The flat shapes have no
    // inside: the plane's point lies below it, so it must face up, and the quad's lies at z = 1,
    // so it must face towards -z.
    const Case cases[] = {
        {"box", p::Box({2, 1, 3}), {0, 0, 0}, {2, 1, 3}},
        {"bevelled", p::BevelledBox({2, 1, 3}, 0.2f), {0, 0, 0}, {2, 1, 3}},
        {"sphere", p::Sphere(0.5f), {0, 0, 0}, {1, 1, 1}},
        {"cylinder", p::Cylinder(0.5f, 2), {0, 0, 0}, {1, 2, 1}},
        {"capsule", p::Capsule(0.5f, 3), {0, 0, 0}, {1, 3, 1}},
        {"wedge", p::Wedge({1, 1, 1}), {0, -1.0f / 6, -1.0f / 6}, {1, 1, 1}},
        {"plane", p::Plane(4, 6), {0, -1, 0}, {4, 0, 6}},
        {"quad", p::Quad(2, 1), {0, 0, 1}, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        const auto& v = c.mesh->vertices();
        const auto& t = c.mesh->triangles();
        ASSERT_FALSE(t.empty()) << c.name;
        for (size_t i = 0; i < t.size(); i += 3) {
            eng::Vector3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
            eng::Vector3 n = eng::Vector3::Cross(b - a, d - a);
            EXPECT_GT(eng::Vector3::Dot(n, (a + b + d) / 3 - c.centre), 0) << c.name << " triangle " << i / 3;
        }
        eng::Vector3 size = c.mesh->bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
        EXPECT_NEAR(size.z, c.size.z, 2e-2f) << c.name;   // round shapes reach their size at the rims
        EXPECT_EQ(c.mesh->normals().size(), v.size()) << c.name;
    }
}

TEST(Primitives, BadSizesFallBackAndBadTrianglesAreRefused) {
    // A negative, zero or NaN size must not reach the mesh; here the width of -1 falls back to 1.
    EXPECT_NEAR(p::Box({-1, 0, NAN})->bounds().size().x, 1.0f, 1e-5f);
    eng::Mesh m("strip");
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    eng::Debug::StartCapture();
    // With three vertices the highest valid index is 2, so 3 is refused. The next list is refused
    // because two indices make no whole triangle. Each refusal logs one line.
    EXPECT_FALSE(m.setTriangles({0, 1, 3}));
    EXPECT_FALSE(m.setTriangles({0, 1}));
    EXPECT_EQ(eng::Debug::Captured().size(), 2u);
    EXPECT_TRUE(m.setTriangles({0, 2, 1}));
    // The version has to change whenever the vertices do, and the bounds must follow the new
    // positions.
    uint64_t before = m.version();
    m.setVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});   // rewritten at run time
    EXPECT_NE(m.version(), before);
    EXPECT_NEAR(m.bounds().size().x, 2.0f, 1e-5f);
    // Swapped in, the new list counts as set and the old one comes back.
    std::vector<eng::Vector3> next = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}};
    before = m.version();
    m.swapVertices(next);
    EXPECT_NE(m.version(), before);
    EXPECT_NEAR(m.bounds().size().x, 3.0f, 1e-5f);
    ASSERT_EQ(next.size(), 3u);
    // The caller's vector now holds the mesh's previous vertices, whose second point was at x = 2.
    EXPECT_EQ(next[1].x, 2.0f);
}

TEST(Primitives, AppendCarriesPartsIntoOneMesh) {
    eng::Mesh car("car");
    eng::Color paint{1, 0, 0, 1};
    car.Append(*p::Box({2, 1, 4}), eng::Matrix4x4::TRS({0, 0.5f, 0}, {}, {1, 1, 1}), &paint);
    // The quarter turn about z lays the cylinder's axis along x. This part is given no colour.
    car.Append(*p::Cylinder(0.4f, 0.3f), eng::Matrix4x4::TRS({1, 0, 1.5f}, eng::Quaternion::Euler(0, 0, 90), {1, 1, 1}));
    EXPECT_EQ(car.vertexCount(), p::Box()->vertexCount() + p::Cylinder()->vertexCount());
    // There is a colour for each vertex even though only the box was given one, so the colour list
    // stays in step with the vertices.
    EXPECT_EQ(car.colors().size(), static_cast<size_t>(car.vertexCount()));
    EXPECT_EQ(car.colors().front(), paint);
    // The cylinder is 0.3 long and centred at x = 1, so it ends at 1.15, past the box's side at 1.
    EXPECT_NEAR(car.bounds().max().x, 1.15f, 1e-3f);
}

}  // namespace
