// Mesh data: the primitives' winding and normals, and the data mesh format.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Mesh.hpp"

using namespace engine;

namespace {

// Every triangle of a closed convex primitive must face away from its inside: front faces
// wind counter-clockwise seen from outside, which in our left-handed world means
// cross(b - a, c - a) points inwards. A wrong winding is culled and leaves a hole.
TEST(MeshTest, PrimitivesFaceOutwardsWithMatchingNormals) {
  struct Case {
    const char* name;
    // A point strictly within the shape, from which outwards is measured. The cone stands on y =
    // 0, so the origin would lie in its base and give those triangles a dot product of 0, counted
    // as inward; hence 0.3 up the axis.
    glm::vec3 inside;
    // A lower bound. For the cube it is the least possible, 6 faces of 2 triangles; for the round
    // shapes it catches a mesh that is empty or far too coarse.
    std::size_t minTriangles;
  };
  for (const Case& c : {Case{"cube", {0, 0, 0}, 12}, Case{"sphere", {0, 0, 0}, 400}, Case{"cylinder", {0, 0, 0}, 100},
                        Case{"cone", {0, 0.3f, 0}, 60}}) {
    SCOPED_TRACE(c.name);
    const Mesh* m = Mesh::find(c.name);
    ASSERT_NE(m, nullptr);
    EXPECT_GE(m->triangleCount(), c.minTriangles);
    int inward = 0, normalsAgainst = 0;
    const auto& v = m->vertices();
    const auto& idx = m->indices();
    for (std::size_t i = 0; i < idx.size(); i += 3) {
      const glm::vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, cc = v[idx[i + 2]].position;
      // Negated because of the left-handed winding, so it points out of the front face. Its length
      // is twice the triangle's area.
      const glm::vec3 front = -glm::cross(b - a, cc - a);
      // A triangle without area has no direction to test and would otherwise count as a fault.
      if (glm::length(front) < 1e-9f) continue;
      // From the inside point to the triangle's centre. In a convex shape this lies on the same
      // side as the outward normal.
      const glm::vec3 out = (a + b + cc) / 3.0f - c.inside;
      if (glm::dot(front, out) <= 0.0f) ++inward;
      for (std::size_t k = 0; k < 3; ++k) {
        // Only the side is checked, not equality: on a smooth shape a vertex normal leans away
        // from the flat normal of its triangle.
        if (glm::dot(v[idx[i + k]].normal, front) <= 0.0f) ++normalsAgainst;
        EXPECT_NEAR(glm::length(v[idx[i + k]].normal), 1.0f, 1e-4f);
      }
    }
    // Faults are counted and compared once per mesh, so a wrongly wound primitive gives one
    // failure with a total, not one for each triangle.
    EXPECT_EQ(inward, 0);
    EXPECT_EQ(normalsAgainst, 0);
  }
}

TEST(MeshTest, PrimitiveSizesAndFacings) {
  struct Case {
    const char* name;
    glm::vec3 min, max;
    glm::vec3 facing;  // normal of the single face (quad, plane), or zero
    bool faceted;      // flat faces: drawn with one light value per face
  };
  // The sizes differ between shapes: the cylinder is 2 high, the cone rises from y = 0 instead of
  // being centred, and the plane is 10 by 10.
  for (const Case& c : {Case{"cube", glm::vec3(-0.5f), glm::vec3(0.5f), {}, true},
                        Case{"sphere", glm::vec3(-0.5f), glm::vec3(0.5f), {}, false},
                        Case{"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {}, false},
                        Case{"cone", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, {}, false},
                        Case{"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1}, true},
                        Case{"plane", {-5, 0, -5}, {5, 0, 5}, {0, 1, 0}, true}}) {
    SCOPED_TRACE(c.name);
    const Mesh* m = Mesh::find(c.name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->faceted(), c.faceted);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(m->boundsMin()[k], c.min[k], 1e-4f);
      EXPECT_NEAR(m->boundsMax()[k], c.max[k], 1e-4f);
    }
    // A zero facing marks the closed shapes, which have no single front, so only the quad and the
    // plane go on.
    if (c.facing != glm::vec3(0.0f)) {
      const auto& v = m->vertices();
      const auto& idx = m->indices();
      // The first triangle is enough to find which way a flat shape faces.
      const glm::vec3 front =
          -glm::cross(v[idx[1]].position - v[idx[0]].position, v[idx[2]].position - v[idx[0]].position);
      EXPECT_GT(glm::dot(glm::normalize(front), c.facing), 0.99f);
      // Texture coordinates start at the lower left of the face as seen from the front.
      for (const auto& vert : v) {
        // The corner with uv (0, 0) must have a negative x, -0.5 on the quad and -5 on the plane.
        // Otherwise a texture would appear mirrored.
        if (vert.uv == glm::vec2(0.0f)) {
          EXPECT_LT(vert.position.x, 0.0f);
        }
      }
    }
  }
}

TEST(MeshTest, DataMeshGetsFlatNormalsFacingItsFront) {
  std::string error;
  // One triangle, counter-clockwise seen from -z (a camera looking along +z).
  const Json doc =
      Json::parse(R"({"positions": [[0,0,0], [1,0,0], [0,1,0]], "uvs": [[0,0],[1,0],[0,1]], "triangles": [0, 1, 2]})");
  auto mesh = Mesh::fromJson("Test/Tri", doc, error);
  ASSERT_TRUE(mesh) << error;
  ASSERT_EQ(mesh->vertices().size(), 3u);
  // The document gives no normals, so they are computed from the winding: cross((1,0,0), (0,1,0))
  // is (0,0,1), and negated for the left-handed world it is (0,0,-1).
  for (const auto& v : mesh->vertices()) EXPECT_NEAR(v.normal.z, -1.0f, 1e-5f);
  EXPECT_EQ(mesh->vertices()[1].uv, glm::vec2(1, 0));
  EXPECT_TRUE(mesh->faceted());
}

TEST(MeshTest, BadDataMeshesNameTheFault) {
  struct Case {
    const char* json;
    // The path to the faulty element, which the error must contain so that the author of a mesh
    // can find it. Indices in it count from 0.
    const char* where;
  };
  // With three positions the valid indices are 0 to 2, so both 3 and -1 are refused. Indices must
  // come in threes, uvs must match the positions in number, and an unknown key is an error, so a
  // misspelt one is not silently dropped.
  for (const Case& c : {
           Case{R"([1, 2, 3])", "/:"},
           Case{R"({"triangles": [0, 1, 2]})", "/positions: missing"},
           Case{R"({"positions": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 3]})", "/triangles/2"},
           Case{R"({"positions": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1]})", "/triangles: 2 indices"},
           Case{R"({"positions": [[0,0,0],[1,0],[0,1,0]], "triangles": [0, 1, 2]})", "/positions/1"},
           Case{R"({"positions": [[0,0,0],[1,0,0],[0,1,0]], "uvs": [[0,0]], "triangles": [0, 1, 2]})",
                "/uvs: 1 uvs for 3"},
           Case{R"({"positions": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 2], "colour": 1})", "/colour: unknown"},
           Case{R"({"positions": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, -1, 2]})", "/triangles/1"},
       }) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_EQ(Mesh::fromJson("Test/Bad", Json::parse(c.json), error), nullptr);
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
  }
}

TEST(MeshTest, FindLoadsShippedDataMeshAndReportsUnknownNamesOnce) {
  Resources::setRoot(COATWORK_DEFAULT_ASSETS);
  const Mesh* wedge = Mesh::find("Meshes/Wedge");
  ASSERT_NE(wedge, nullptr);
  EXPECT_EQ(wedge->triangleCount(), 8u);
  EXPECT_EQ(Mesh::find("Meshes/Wedge"), wedge);

  // A name of its own on every repetition: the process remembers the names it reported.
  static int repetition = 0;
  const std::string missing = "Meshes/NoSuchMesh" + std::to_string(++repetition);
  LogCapture log;
  EXPECT_EQ(Mesh::find(missing), nullptr);
  EXPECT_EQ(Mesh::find(missing), nullptr);
  EXPECT_EQ(log.count("render: no mesh \"" + missing + "\""), 1u);
  EXPECT_EQ(Mesh::find("../outside"), nullptr);
}

}  // namespace
