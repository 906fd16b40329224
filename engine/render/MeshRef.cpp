/*
 * Resolves a mesh name to its shared Mesh on first use and checks that a name given in JSON is a
 * primitive or an existing file.
 */
#include "engine/render/MeshRef.hpp"

#include "engine/render/Mesh.hpp"

namespace engine {

const Mesh* MeshRef::get() const {
  // A null result does not count as cached, so an unresolved name asks Mesh::find again on each
  // call.
  if (cachedFor_ != path_ || !cached_) {
    cached_ = path_.empty() ? nullptr : Mesh::find(path_);
    cachedFor_ = path_;
  }
  return cached_;
}

bool FieldCodec<MeshRef>::check(const Json& j, const FieldCheckContext& ctx, std::string& error) {
  if (!j.is_string()) {
    error = "expected a primitive name or a mesh resource path";
    return false;
  }
  const std::string path = j.get<std::string>();
  if (Mesh::isPrimitive(path) || ctx.resourceExists(path, ".json")) return true;
  error = "no mesh \"" + path + "\": not a primitive (cube, quad, plane, sphere, cylinder, cone) nor a file " + path +
          ".json";
  return false;
}

}  // namespace engine
