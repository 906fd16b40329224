#pragma once
// Builds the data meshes the content uses (the board surface, the painter's base, the skins'
// bucket and handle, the ground's gradient ring) and writes them in the engine's data-mesh
// format. Triangles are oriented by the outward direction they are given, with the engine's
// rule for a left-handed world: counter-clockwise seen from the front.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace art {

class MeshBuilder {
 public:
  std::uint32_t vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv);
  // Adds the triangle facing `outward`, whatever order the corners came in.
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward);
  // Two triangles a-b-c, a-c-d facing `outward`.
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, glm::vec3 outward);

  // A 1 x 1 square in the xz plane centred on the origin, facing +y; uv 0..1 with u along x
  // and v along z.
  static MeshBuilder unitPlane();
  // A flat disc of `radius` from y = 0 up to `height`, with a rounded-looking bevelled rim.
  static MeshBuilder disc(float radius, float height, int segments);
  // An open-topped tapered tub along +y (bottom at y = 0), with an inner wall, a rim of
  // `wall` thickness and a floor; uv v runs up the outside.
  static MeshBuilder tub(float bottomRadius, float topRadius, float height, float wall, int segments);
  // Half a torus in the xy plane (the arc over +y) with major radius `radius` and tube
  // radius `tube`: a bucket handle.
  static MeshBuilder arc(float radius, float tube, int segments, int sides);
  // A box of `size` centred on the origin whose edges are bevelled by `bevel`: reads as a soft
  // block once lit.
  static MeshBuilder roundedBox(glm::vec3 size, float bevel);
  // An open cylinder around the y axis from y = `bottom` to y = `top`, facing inward, so that
  // from anywhere only its far side is drawn; uv v runs from 0 at the bottom to 1 at the top.
  static MeshBuilder ring(float radius, float bottom, float top, int segments);
  // The front half of a disc in the xz plane (z >= 0), `thickness` along y from 0 up:
  // arched tops of doors and fanlights.
  static MeshBuilder halfDisc(float radius, float thickness, int segments);

  // The data-mesh document: one vertex per line, indices in rows, ending with a newline.
  std::string toText() const;

  const std::vector<glm::vec3>& positions() const { return positions_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

 private:
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uvs_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace art
