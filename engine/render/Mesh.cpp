/*
 * Builds the primitive shapes, parses data meshes from JSON and keeps one shared Mesh per name in
 * a process-wide library. Primitives are assembled in a Builder, which settles the winding, and
 * both kinds end in setData, which derives the bounds and the faceted flag and bumps the revision.
 * Mesh::find fills the library on first use and remembers names that failed. Mesh::reloadAll reads
 * no file itself: it marks names, and the next find of each one loads it. The library takes no
 * lock, so calls that touch it must not overlap.
 */
#include "engine/render/Mesh.hpp"

#include <atomic>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace engine {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// The atomic counter gives distinct ids even to meshes constructed on different threads at once.
// Counting starts at 1.
std::uint64_t nextMeshId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// Our world is left-handed, so a triangle that winds counter-clockwise seen from its front
// has cross(b - a, c - a) pointing away from the viewer, into the surface.
glm::vec3 frontNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) { return -glm::cross(b - a, c - a); }

// Collects vertices and indices for one mesh. build moves both lists out, so a Builder serves for
// a single mesh.
class Builder {
 public:
  // Returns the index of the new vertex. Equal positions are not merged, because corners of
  // different faces need their own normals and texture coordinates.
  std::uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    vertices.push_back({p, n, uv});
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }
  // Adds the triangle so that it faces `outward`, whatever order the corners came in.
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward) {
    const glm::vec3 n = frontNormal(vertices[a].position, vertices[b].position, vertices[c].position);
    // Swapping two corners reverses the winding. For (0,0,0), (1,0,0), (0,1,0) the front normal is
    // (0,0,-1): with `outward` at -z the dot product is 1 and the order stays, with +z it is -1
    // and b and c trade places.
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  // A rectangle centred at `centre` facing `normal`, `up` the face's up as seen from the front.
  void face(glm::vec3 centre, glm::vec3 normal, glm::vec3 up, glm::vec2 size) {
    // Seen from the front, looking along -normal, right = cross(up, forward) = cross(normal, up).
    const glm::vec3 right = glm::cross(normal, up) * (size.x * 0.5f);
    // `normal` and `up` must be unit length and perpendicular, or the face comes out skewed or the
    // wrong size. For the quad, normal (0,0,-1) and up (0,1,0) give right = (1,0,0), so v0 is the
    // lower left corner at (-0.5,-0.5,0).
    const glm::vec3 u = up * (size.y * 0.5f);
    const auto v0 = vertex(centre - right - u, normal, {0, 0});
    const auto v1 = vertex(centre + right - u, normal, {1, 0});
    const auto v2 = vertex(centre + right + u, normal, {1, 1});
    const auto v3 = vertex(centre - right + u, normal, {0, 1});
    triangle(v0, v1, v2, normal);
    triangle(v0, v2, v3, normal);
  }
  // A disc at height y facing +y or -y, as a fan.
  void cap(float y, float radius, bool facingUp, int segments) {
    const glm::vec3 n(0, facingUp ? 1.0f : -1.0f, 0);
    const auto centre = vertex({0, y, 0}, n, {0.5f, 0.5f});
    // The loop includes i == segments, so the rim's first point is repeated at the end and closes
    // the fan: segments + 1 rim vertices make `segments` triangles.
    for (int i = 0; i <= segments; ++i) {
      const float a = 2.0f * pi * static_cast<float>(i) / static_cast<float>(segments);
      const float x = std::cos(a), z = std::sin(a);
      const auto v = vertex({x * radius, y, z * radius}, n, {0.5f + x * 0.5f, 0.5f + z * 0.5f});
      // v - 1 is the previous rim vertex, which holds because nothing else is appended between two
      // passes.
      if (i > 0) triangle(centre, v - 1, v, n);
    }
  }

  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

std::unique_ptr<Mesh> build(Builder& b) {
  auto mesh = std::make_unique<Mesh>();
  mesh->setData(std::move(b.vertices), std::move(b.indices));
  return mesh;
}

std::unique_ptr<Mesh> makeCube() {
  Builder b;
  const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // Each face has its own four vertices, 24 in all, so the edges stay sharp. The top and bottom
  // take z as their up, since y is parallel to their normal and the cross product in face would be
  // zero.
  b.face(-z * 0.5f, -z, y, {1, 1});
  b.face(z * 0.5f, z, y, {1, 1});
  b.face(x * 0.5f, x, y, {1, 1});
  b.face(-x * 0.5f, -x, y, {1, 1});
  b.face(y * 0.5f, y, z, {1, 1});
  b.face(-y * 0.5f, -y, z, {1, 1});
  return build(b);
}

std::unique_ptr<Mesh> makeQuad() {
  Builder b;
  b.face({0, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 1});
  return build(b);
}

std::unique_ptr<Mesh> makePlane() {
  Builder b;
  b.face({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {10, 10});
  return build(b);
}

// A grid of (stacks + 1) x (slices + 1) vertices. The last column repeats the first one's
// positions with u = 1, so that the texture does not run backwards across the seam. With 16 stacks
// and 32 slices it yields 2 * 32 * 15 = 960 triangles.
std::unique_ptr<Mesh> makeSphere(int stacks, int slices) {
  Builder b;
  for (int i = 0; i <= stacks; ++i) {
    // Latitude runs from the bottom pole to the top one, so v = 0 is at the bottom.
    const float lat = -pi / 2 + pi * static_cast<float>(i) / stacks;
    for (int j = 0; j <= slices; ++j) {
      const float lon = 2.0f * pi * static_cast<float>(j) / slices;
      const glm::vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
      b.vertex(n * 0.5f, n, {static_cast<float>(j) / slices, static_cast<float>(i) / stacks});
    }
  }
  const auto row = static_cast<std::uint32_t>(slices + 1);
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(stacks); ++i) {
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j) {
      // a is the cell's lower corner and c the vertex right above it. With 32 slices a row holds
      // 33 vertices, so i = 1, j = 2 gives a = 35 and c = 68.
      const std::uint32_t a = i * row + j, c = a + row;
      // The sum of the normals at two opposite corners points away from the centre, which is all
      // that triangle needs to choose the winding.
      const glm::vec3 out = b.vertices[a].normal + b.vertices[c + 1].normal;
      // The rows at the poles collapse to a point; their degenerate halves are left out.
      if (i != 0) b.triangle(a, a + 1, c + 1, out);
      if (i + 1 != static_cast<std::uint32_t>(stacks)) b.triangle(a, c + 1, c, out);
    }
  }
  return build(b);
}

std::unique_ptr<Mesh> makeCylinder(int segments) {
  Builder b;
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.0f * pi * static_cast<float>(i) / segments;
    const glm::vec3 n(std::cos(a), 0, std::sin(a));
    const float u = static_cast<float>(i) / segments;
    // Each pass appends a lower and then an upper vertex, so lower - 2 and lower - 1 are the
    // previous pair. Putting another vertex in between would break the indices below.
    const auto lower = b.vertex(n * 0.5f + glm::vec3(0, -1, 0), n, {u, 0});
    b.vertex(n * 0.5f + glm::vec3(0, 1, 0), n, {u, 1});
    if (i > 0) {
      const glm::vec3 out = n + b.vertices[lower - 2].normal;
      b.triangle(lower - 2, lower, lower + 1, out);
      b.triangle(lower - 2, lower + 1, lower - 1, out);
    }
  }
  // The caps bring their own rim vertices with straight up or down normals. Sharing the side's
  // vertices would shade the edge as if it were rounded.
  b.cap(1.0f, 0.5f, true, segments);
  b.cap(-1.0f, 0.5f, false, segments);
  return build(b);
}

std::unique_ptr<Mesh> makeCone(int segments) {
  Builder b;
  const float radius = 0.5f, height = 1.0f;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * pi * static_cast<float>(i) / segments;
    const float a1 = 2.0f * pi * static_cast<float>(i + 1) / segments;
    const float am = (a0 + a1) * 0.5f;
    // The side runs from (radius, 0) to (0, height) in profile, and (height, radius) is
    // perpendicular to that. Here this gives about 0.894 outwards and 0.447 upwards.
    auto slopeNormal = [&](float a) {
      return glm::normalize(glm::vec3(std::cos(a) * height, radius, std::sin(a) * height));
    };
    const auto v0 = b.vertex({std::cos(a0) * radius, 0, std::sin(a0) * radius}, slopeNormal(a0),
                             {static_cast<float>(i) / segments, 0});
    const auto v1 = b.vertex({std::cos(a1) * radius, 0, std::sin(a1) * radius}, slopeNormal(a1),
                             {static_cast<float>(i + 1) / segments, 0});
    // One apex vertex per segment so the apex normal follows the slope it belongs to.
    const auto apex = b.vertex({0, height, 0}, slopeNormal(am), {(static_cast<float>(i) + 0.5f) / segments, 1});
    b.triangle(v0, v1, apex, slopeNormal(am));
  }
  b.cap(0.0f, radius, false, segments);
  return build(b);
}

// `meshes` owns what was built or loaded, `missing` holds names that gave no mesh, and `stale`
// holds loaded names whose file is to be read again.
struct Library {
  std::map<std::string, std::unique_ptr<Mesh>, std::less<>> meshes;
  std::set<std::string, std::less<>> missing;
  std::set<std::string, std::less<>> stale;
};
Library& library() {
  static Library l;
  return l;
}

// Logs the reason for each kind of failure, whether no file, bad JSON or a bad mesh, and returns
// nullptr, so callers need not log again.
std::unique_ptr<Mesh> loadDataMesh(const std::string& path) {
  auto bytes = Resources::loadBytes(path, ".json");
  if (!bytes) {
    Log::error("render", "no mesh \"" + path + "\" (neither a primitive nor a file " + path + ".json)");
    return nullptr;
  }
  std::string error;
  auto doc = parseJson(*bytes, &error);
  if (!doc) {
    Log::error("render", path + ".json: " + error);
    return nullptr;
  }
  auto mesh = Mesh::fromJson(path, *doc, error);
  if (!mesh) Log::error("render", path + ".json: " + error);
  return mesh;
}

}  // namespace

Mesh::Mesh() : id_(nextMeshId()) {}

// Replaces the geometry in place and recomputes everything derived from it. The id, the name and
// the coarse version stay as they were, so the coarse version does not follow new data.
void Mesh::setData(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ++revision_;
  boundsMin_ = glm::vec3(0.0f);
  boundsMax_ = glm::vec3(0.0f);
  // Stays true until a triangle is found whose normals differ by 1e-5 or more in some component,
  // which also ends the loop. A mesh without triangles therefore counts as faceted, and triangles
  // with an index out of range are passed over.
  faceted_ = true;
  for (std::size_t t = 0; t + 2 < indices_.size() && faceted_; t += 3) {
    const std::uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
    const glm::vec3 &na = vertices_[a].normal, &nb = vertices_[b].normal, &nc = vertices_[c].normal;
    faceted_ = glm::all(glm::lessThan(glm::abs(na - nb), glm::vec3(1e-5f))) &&
               glm::all(glm::lessThan(glm::abs(na - nc), glm::vec3(1e-5f)));
  }
  if (vertices_.empty()) return;
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  // An empty mesh keeps the zero bounds set above.
  boundsMin_ = boundsMax_ = vertices_.front().position;
  for (const auto& v : vertices_) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
}

// Stops at the first problem found. The order matters: list lengths and index ranges are settled
// before the vertices are assembled, so that part can index without checks.
std::unique_ptr<Mesh> Mesh::fromJson(const std::string& name, const Json& doc, std::string& error) {
  if (!doc.is_object()) {
    error = "/: a mesh is a JSON object";
    return nullptr;
  }
  for (const auto& [key, value] : doc.items()) {
    // A misspelt optional key such as "normal" is reported here; otherwise the mesh would quietly
    // get computed normals.
    if (key != "positions" && key != "normals" && key != "uvs" && key != "triangles") {
      error = "/" + key + ": unknown mesh field";
      return nullptr;
    }
  }
  // An absent optional list succeeds and leaves `out` empty, which later code takes as not given.
  // In the message, out[i].length() is glm's component count, 2 or 3, and not the vector's
  // magnitude.
  auto readList = [&](const char* key, auto& out, bool required) -> bool {
    auto it = doc.find(key);
    if (it == doc.end()) {
      if (required) error = std::string("/") + key + ": missing";
      return !required;
    }
    if (!it->is_array()) {
      error = std::string("/") + key + ": expected an array";
      return false;
    }
    out.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
      if (!readVec((*it)[i], out[i])) {
        error = std::string("/") + key + "/" + std::to_string(i) + ": expected " + std::to_string(out[i].length()) +
                " numbers";
        return false;
      }
    }
    return true;
  };
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  if (!readList("positions", positions, true) || !readList("normals", normals, false) || !readList("uvs", uvs, false)) {
    return nullptr;
  }
  if (!normals.empty() && normals.size() != positions.size()) {
    error = "/normals: " + std::to_string(normals.size()) + " normals for " + std::to_string(positions.size()) +
            " positions";
    return nullptr;
  }
  if (!uvs.empty() && uvs.size() != positions.size()) {
    error = "/uvs: " + std::to_string(uvs.size()) + " uvs for " + std::to_string(positions.size()) + " positions";
    return nullptr;
  }
  auto tri = doc.find("triangles");
  if (tri == doc.end() || !tri->is_array()) {
    error = "/triangles: expected an array of vertex indices";
    return nullptr;
  }
  // Zero is a multiple of three, so the empty list needs its own test.
  if (tri->empty() || tri->size() % 3 != 0) {
    error = "/triangles: " + std::to_string(tri->size()) + " indices is not a whole number of triangles";
    return nullptr;
  }
  std::vector<std::uint32_t> indices;
  indices.reserve(tri->size());
  for (std::size_t i = 0; i < tri->size(); ++i) {
    const Json& v = (*tri)[i];
    // Comparing as signed 64-bit before narrowing catches -1, which as an unsigned 32-bit value
    // would become a huge index.
    if (!v.is_number_integer() || v.get<std::int64_t>() < 0 ||
        v.get<std::int64_t>() >= static_cast<std::int64_t>(positions.size())) {
      error = "/triangles/" + std::to_string(i) + ": not an index below " + std::to_string(positions.size());
      return nullptr;
    }
    indices.push_back(static_cast<std::uint32_t>(v.get<std::int64_t>()));
  }

  std::vector<MeshVertex> vertices;
  if (!normals.empty()) {
    vertices.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
      // Given normals are brought to unit length. One of zero length becomes straight up, since
      // dividing by its length would give NaN.
      const float len = glm::length(normals[i]);
      vertices[i] = {positions[i], len > 0.0f ? normals[i] / len : glm::vec3(0, 1, 0),
                     uvs.empty() ? glm::vec2(0.0f) : uvs[i]};
    }
  } else {
    // Without normals each triangle corner becomes its own vertex: two triangles sharing an edge
    // over 4 positions end up with 6 vertices and the indices 0 to 5.
    std::vector<std::uint32_t> flat;
    flat.reserve(indices.size());
    for (std::size_t i = 0; i < indices.size(); i += 3) {
      const glm::vec3 n = frontNormal(positions[indices[i]], positions[indices[i + 1]], positions[indices[i + 2]]);
      // A triangle with no area has a zero cross product and gets the up vector instead of a
      // division by zero.
      const float len = glm::length(n);
      for (std::size_t k = 0; k < 3; ++k) {
        const auto src = indices[i + k];
        vertices.push_back(
            {positions[src], len > 0.0f ? n / len : glm::vec3(0, 1, 0), uvs.empty() ? glm::vec2(0.0f) : uvs[src]});
        flat.push_back(static_cast<std::uint32_t>(vertices.size() - 1));
      }
    }
    // The old indices refer to `positions`, not to the expanded vertex list, so they have to be
    // replaced.
    indices = std::move(flat);
  }
  auto mesh = std::make_unique<Mesh>();
  mesh->name_ = name;
  mesh->setData(std::move(vertices), std::move(indices));
  return mesh;
}

// Must list the same names as makePrimitive. A name accepted here but not built there would be
// remembered as missing by find without a log line.
bool Mesh::isPrimitive(std::string_view name) {
  return name == "cube" || name == "quad" || name == "plane" || name == "sphere" || name == "cylinder" ||
         name == "cone";
}

std::unique_ptr<Mesh> Mesh::makePrimitive(std::string_view name) {
  // Round shapes also come with a coarse version for when they are small on the screen:
  // a flower or a door knob a few pixels across needs no 960 triangles.
  std::unique_ptr<Mesh> m, coarse;
  if (name == "cube") {
    m = makeCube();
  } else if (name == "quad") {
    m = makeQuad();
  } else if (name == "plane") {
    m = makePlane();
  } else if (name == "sphere") {
    m = makeSphere(16, 32);
    coarse = makeSphere(8, 14);
  } else if (name == "cylinder") {
    m = makeCylinder(32);
    coarse = makeCylinder(12);
  } else if (name == "cone") {
    m = makeCone(32);
    coarse = makeCone(12);
  }
  // An unknown name matched no branch and gives nullptr.
  if (!m) return m;
  m->name_ = std::string(name);
  if (coarse) {
    coarse->name_ = std::string(name) + " (coarse)";
    m->coarse_ = std::move(coarse);
  }
  return m;
}

const Mesh* Mesh::find(const std::string& nameOrPath) {
  auto& lib = library();
  auto it = lib.meshes.find(nameOrPath);
  if (it != lib.meshes.end()) {
    // The mark is removed before loading, so a file that fails to load logs once, leaves the old
    // data in use and is not tried again until the next reloadAll.
    if (lib.stale.erase(nameOrPath) > 0) {
      // Reloaded into the same object, so renderers holding the pointer see the new data.
      if (auto fresh = loadDataMesh(nameOrPath)) it->second->setData(fresh->vertices_, fresh->indices_);
    }
    return it->second.get();
  }
  if (lib.missing.contains(nameOrPath)) return nullptr;
  std::unique_ptr<Mesh> mesh;
  if (isPrimitive(nameOrPath)) {
    mesh = makePrimitive(nameOrPath);
  } else if (nameOrPath.empty()) {
    Log::error("render", "a mesh renderer names no mesh");
  } else {
    mesh = loadDataMesh(nameOrPath);
  }
  if (!mesh) {
    lib.missing.insert(nameOrPath);
    return nullptr;
  }
  // Moving the unique_ptr into the map does not move the Mesh, so this pointer stays good.
  const Mesh* raw = mesh.get();
  lib.meshes.emplace(nameOrPath, std::move(mesh));
  return raw;
}

void Mesh::reloadAll() {
  auto& lib = library();
  // Names that failed earlier get another try, and may log again. Primitives are not marked below
  // because they have no file.
  lib.missing.clear();
  for (const auto& [name, mesh] : lib.meshes) {
    if (!isPrimitive(name)) lib.stale.insert(name);
  }
}

}  // namespace engine
