#pragma once
// Triangle meshes: the built-in primitives and data meshes from assets/Meshes/.
//
// Primitives, in object space (left-handed, x right, y up, z forward):
//   "cube"      1 x 1 x 1, centred
//   "quad"      1 x 1 in the xy plane, facing -z (towards a camera that looks along +z)
//   "plane"     10 x 10 in the xz plane, facing +y
//   "sphere"    diameter 1
//   "cylinder"  radius 0.5, height 2 (y from -1 to 1), capped
//   "cone"      base radius 0.5 at y = 0, apex at y = 1, capped
// Texture coordinates start at the lower left of each face.
//
// A data mesh is a JSON file under assets/, named by its path without ".json" ("Meshes/Wedge"):
//   {
//     "positions": [[x, y, z], ...],
//     "normals":   [[x, y, z], ...],   optional: flat normals per triangle are computed
//     "uvs":       [[u, v], ...],      optional: (0, 0) everywhere
//     "triangles": [i0, i1, i2, ...]   counter-clockwise seen from the front
//   }
// With computed normals every triangle gets its own vertices, so shared corners stay sharp.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.hpp"

namespace engine {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
};

class Mesh {
 public:
  Mesh();

  const std::string& name() const { return name_; }
  // Unique for the process; back ends key their GPU copies on it.
  std::uint64_t id() const { return id_; }
  // Bumped whenever the data changes in place (a reload); GPU copies are refreshed.
  std::uint32_t revision() const { return revision_; }

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }
  const glm::vec3& boundsMin() const { return boundsMin_; }
  const glm::vec3& boundsMax() const { return boundsMax_; }
  // Every triangle's three normals are the same (a box, a quad, a computed-normal data mesh):
  // light is constant over each face, so drawing may skip interpolating it.
  bool faceted() const { return faceted_; }
  // A version with fewer triangles, drawn instead while the mesh covers fewer than
  // kCoarseBelowPixels on the screen; nullptr for meshes that have none.
  const Mesh* coarse() const { return coarse_.get(); }
  static constexpr float kCoarseBelowPixels = 48.0f;

  void setData(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

  // Parses the data mesh format above; on failure nullptr and `error` names the JSON path.
  static std::unique_ptr<Mesh> fromJson(const std::string& name, const Json& doc, std::string& error);

  static bool isPrimitive(std::string_view name);
  static std::unique_ptr<Mesh> makePrimitive(std::string_view name);

  // A primitive by name or a data mesh by resource path, built or loaded once and kept for
  // the process (the pointer stays valid). nullptr and one log line when it names nothing;
  // the failure is remembered, so asking again does not log again.
  static const Mesh* find(const std::string& nameOrPath);
  // Data meshes are read again from their files on the next find (tools, tests).
  static void reloadAll();

 private:
  std::string name_;
  std::uint64_t id_;
  std::uint32_t revision_ = 0;
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  glm::vec3 boundsMin_{0.0f};
  glm::vec3 boundsMax_{0.0f};
  bool faceted_ = false;
  std::unique_ptr<Mesh> coarse_;
};

}  // namespace engine
