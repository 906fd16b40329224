#pragma once
// Which mesh a renderer draws: a primitive name ("cube", "quad", "cylinder", "sphere",
// "cone", "plane") or the resource path of a data mesh ("Meshes/Wedge"). In prefab files
// it is written as that string; loading a prefab checks that it names a mesh.

#include <string>

#include "engine/core/ComponentRegistry.hpp"

namespace engine {

class Mesh;

class MeshRef {
 public:
  MeshRef() = default;
  MeshRef(std::string nameOrPath) : path_(std::move(nameOrPath)) {}  // NOLINT(google-explicit-constructor)
  MeshRef(const char* nameOrPath) : path_(nameOrPath) {}             // NOLINT(google-explicit-constructor)

  const std::string& path() const { return path_; }
  bool empty() const { return path_.empty(); }
  // The mesh, or nullptr (logged once per name) when the name names none.
  const Mesh* get() const;

  bool operator==(const MeshRef& other) const { return path_ == other.path_; }

 private:
  std::string path_;
  mutable const Mesh* cached_ = nullptr;
  mutable std::string cachedFor_;
};

template <>
struct FieldCodec<MeshRef> {
  static bool check(const Json& j, const FieldCheckContext& ctx, std::string& error);
  static void read(MeshRef& out, const Json& j, const FieldReadContext&) {
    out = j.is_string() ? MeshRef(j.get<std::string>()) : MeshRef();
  }
  static Json write(const MeshRef& v, const FieldWriteContext&) { return v.path(); }
};

}  // namespace engine
