/*
 * Builds small indexed meshes and writes them out as JSON text. Each shape function fills a fresh
 * builder: it adds vertices, keeps the returned indices, then joins them into triangles and quads.
 * The caller passes a rough outward direction with each face, and the builder orders the corners
 * to suit, so shape code need not track winding. Positions are repeated wherever two faces need
 * different normals, which keeps edges crisp, and round shapes repeat their first column at the
 * end so that texture coordinates can run the whole way round.
 */
#include "MeshBuilder.hpp"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/Json.hpp"

namespace art {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// The engine's rule: counter-clockwise seen from the front means the cross product points
// away from the viewer.
glm::vec3 frontNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) { return -glm::cross(b - a, c - a); }

// Rounds to five decimals in double, so a float such as 0.1f prints as 0.1 and not with its binary
// tail. Whole values print without a decimal point.
std::string number(float v) {
  double d = std::round(static_cast<double>(v) * 1e5) / 1e5;
  // Negative zero compares equal to zero, so this assignment drops its sign; -0.000001 rounds to
  // it and prints as 0.
  if (d == 0.0) d = 0.0;  // no "-0"
  if (d == std::floor(d)) return std::to_string(static_cast<long long>(d));
  return engine::Json(d).dump();
}

}  // namespace

// The three arrays grow together, so one index names a position, a normal and a uv. Normals may
// come in at any length; one of zero length becomes straight up instead of a division by zero.
// Equal vertices are not merged.
std::uint32_t MeshBuilder::vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
  positions_.push_back(position);
  const float len = glm::length(normal);
  normals_.push_back(len > 0.0f ? normal / len : glm::vec3(0, 1, 0));
  uvs_.push_back(uv);
  return static_cast<std::uint32_t>(positions_.size() - 1);
}

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
  // Only the sign of the dot product counts, so the outward direction may be rough and of any
  // length. For the unit plane's first triangle the cross product points down, its negation points
  // up like the direction given, and the order stays. The three vertices must already exist.
  if (glm::dot(frontNormal(positions_[a], positions_[b], positions_[c]), outward) < 0.0f) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

// Corners must go round the edge in order, either way; a crossed order would give two overlapping
// triangles. The cut runs from a to c, and each half gets its own winding check.
void MeshBuilder::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, glm::vec3 outward) {
  triangle(a, b, c, outward);
  triangle(a, c, d, outward);
}

MeshBuilder MeshBuilder::unitPlane() {
  MeshBuilder m;
  const glm::vec3 up(0, 1, 0);
  const auto a = m.vertex({-0.5f, 0, -0.5f}, up, {0, 0});
  const auto b = m.vertex({0.5f, 0, -0.5f}, up, {1, 0});
  const auto c = m.vertex({0.5f, 0, 0.5f}, up, {1, 1});
  const auto d = m.vertex({-0.5f, 0, 0.5f}, up, {0, 1});
  m.quad(a, b, c, d, up);
  return m;
}

MeshBuilder MeshBuilder::disc(float radius, float height, int segments) {
  MeshBuilder m;
  // The bevel takes at most half the height, so the side never has a negative height, and at most
  // a fifth of the radius. Radius 0.5 and height 0.1 give 0.05.
  const float bevel = std::min(height * 0.5f, radius * 0.2f);
  const glm::vec3 up(0, 1, 0), down(0, -1, 0);
  const auto topCentre = m.vertex({0, height, 0}, up, {0.5f, 0.5f});
  const auto bottomCentre = m.vertex({0, 0, 0}, down, {0.5f, 0.5f});
  std::vector<std::uint32_t> ring;  // per segment: top inner, bevel outer, side low
  // Runs one step past the last segment, so every segment finds its right hand neighbour by adding
  // 6, with no wrap to index 0.
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.0f * pi * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 dir(std::cos(a), 0, std::sin(a));
    const glm::vec2 uv(0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f);
    // Six vertices at four places: the bevel's two edges and the bottom rim do double duty, since
    // the faces that meet there need different normals.
    ring.push_back(m.vertex(dir * (radius - bevel) + glm::vec3(0, height, 0), up, uv));
    ring.push_back(m.vertex(dir * (radius - bevel) + glm::vec3(0, height, 0), dir + up, uv));
    ring.push_back(m.vertex(dir * radius + glm::vec3(0, height - bevel, 0), dir + up, uv));
    ring.push_back(m.vertex(dir * radius + glm::vec3(0, height - bevel, 0), dir, uv));
    ring.push_back(m.vertex(dir * radius, dir, uv));
    ring.push_back(m.vertex(dir * radius, down, uv));
  }
  for (int i = 0; i < segments; ++i) {
    const auto* p = &ring[static_cast<std::size_t>(i) * 6];
    const auto* q = p + 6;
    // The angle at the middle of the segment gives a direction that faces out from the flat piece,
    // which is what the winding check needs.
    const float a = 2.0f * pi * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
    const glm::vec3 dir(std::cos(a), 0, std::sin(a));
    m.triangle(topCentre, p[0], q[0], up);
    m.quad(p[1], q[1], q[2], p[2], dir + up);
    m.quad(p[3], q[3], q[4], p[4], dir);
    m.triangle(bottomCentre, p[5], q[5], down);
  }
  return m;
}

MeshBuilder MeshBuilder::tub(float bottomRadius, float topRadius, float height, float wall, int segments) {
  MeshBuilder m;
  const glm::vec3 up(0, 1, 0), down(0, -1, 0);
  // The wall climbs by (topRadius - bottomRadius, height), and (1, slope) is at right angles to
  // that. Radii of 0.4 and 0.5 over a height of 0.5 give -0.2. The height must not be zero.
  const float slope = (bottomRadius - topRadius) / height;  // outward normal tilts down when it widens
  const auto bottomCentre = m.vertex({0, 0, 0}, down, {0.5f, 0.5f});
  const auto floorCentre = m.vertex({0, wall, 0}, up, {0.5f, 0.5f});
  std::vector<std::uint32_t> v;  // per segment 8 vertices
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const float a = 2.0f * pi * u;
    const glm::vec3 dir(std::cos(a), 0, std::sin(a));
    const glm::vec3 outN = dir + glm::vec3(0, slope, 0);
    // The wall must be thinner than both radii, or the inner surface would pass through the axis.
    // The same thickness is used for the floor.
    const float innerBottom = bottomRadius - wall, innerTop = topRadius - wall;
    v.push_back(m.vertex(dir * bottomRadius, outN, {u, 0}));                          // 0 outer low
    v.push_back(m.vertex(dir * topRadius + glm::vec3(0, height, 0), outN, {u, 1}));   // 1 outer high
    v.push_back(m.vertex(dir * topRadius + glm::vec3(0, height, 0), up, {u, 1}));     // 2 rim outer
    v.push_back(m.vertex(dir * innerTop + glm::vec3(0, height, 0), up, {u, 1}));      // 3 rim inner
    v.push_back(m.vertex(dir * innerTop + glm::vec3(0, height, 0), -outN, {u, 1}));   // 4 inner high
    v.push_back(m.vertex(dir * innerBottom + glm::vec3(0, wall, 0), -outN, {u, 0}));  // 5 inner low
    v.push_back(m.vertex(dir * innerBottom + glm::vec3(0, wall, 0), up, {u, 0}));     // 6 floor
    v.push_back(m.vertex(dir * bottomRadius, down, {u, 0}));                          // 7 bottom
  }
  for (int i = 0; i < segments; ++i) {
    const auto* p = &v[static_cast<std::size_t>(i) * 8];
    const auto* q = p + 8;
    const float a = 2.0f * pi * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
    const glm::vec3 dir(std::cos(a), 0, std::sin(a));
    m.quad(p[0], q[0], q[1], p[1], dir + glm::vec3(0, slope, 0));
    m.quad(p[2], q[2], q[3], p[3], up);
    // The inner wall looks at the axis, so the direction is reversed; leaving out the slope is
    // fine, as only the sign is used.
    m.quad(p[4], q[4], q[5], p[5], -dir);
    m.triangle(floorCentre, p[6], q[6], up);
    m.triangle(bottomCentre, p[7], q[7], down);
  }
  return m;
}

// Sweeps a round tube through half a turn in the xy plane, from +x over the top to -x. The two
// ends are left open.
MeshBuilder MeshBuilder::arc(float radius, float tube, int segments, int sides) {
  MeshBuilder m;
  // Each cross section holds one vertex more than it has sides, because the seam is repeated. The
  // index sums below rely on this and on the builder starting empty.
  const int stride = sides + 1;
  for (int i = 0; i <= segments; ++i) {
    const float t = pi * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 radial(std::cos(t), std::sin(t), 0);
    const glm::vec3 centre = radial * radius;
    for (int j = 0; j <= sides; ++j) {
      const float p = 2.0f * pi * static_cast<float>(j) / static_cast<float>(sides);
      // The radial direction and z are at right angles and of unit length, so the mix is a unit
      // normal and also the offset from the tube's centre line.
      const glm::vec3 n = radial * std::cos(p) + glm::vec3(0, 0, 1) * std::sin(p);
      m.vertex(
          centre + n * tube, n,
          {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(j) / static_cast<float>(sides)});
    }
  }
  for (int i = 0; i < segments; ++i) {
    for (int j = 0; j < sides; ++j) {
      const auto a = static_cast<std::uint32_t>(i * stride + j);
      const auto b = a + 1, c = a + static_cast<std::uint32_t>(stride), d = c + 1;
      // The normals at two opposite corners add up to roughly the direction in which the patch
      // faces.
      const glm::vec3 out = m.normals_[a] + m.normals_[d];
      m.quad(a, c, d, b, out);
    }
  }
  return m;
}

MeshBuilder MeshBuilder::roundedBox(glm::vec3 size, float bevel) {
  MeshBuilder m;
  const glm::vec3 h = size * 0.5f;
  // The bevel must be smaller than half the shortest side; beyond that the inset turns negative
  // and the faces turn over.
  const glm::vec3 in = h - glm::vec3(bevel);
  const glm::vec2 mid(0.5f, 0.5f);
  auto axis = [](int a, float s) {
    glm::vec3 e(0.0f);
    e[a] = s;
    return e;
  };
  // Faces, inset by the bevel.
  for (int a = 0; a < 3; ++a) {
    // Going round the axes in a cycle lets the same code make the faces across x, y and z; the
    // signs below walk the four corners in order.
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    for (float s : {-1.0f, 1.0f}) {
      std::uint32_t corner[4];
      const float sb[4] = {-1, 1, 1, -1}, sc[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        glm::vec3 p(0.0f);
        p[a] = s * h[a];
        p[b] = sb[k] * in[b];
        p[c] = sc[k] * in[c];
        corner[k] = m.vertex(p, axis(a, s), {0.5f + 0.5f * sb[k], 0.5f + 0.5f * sc[k]});
      }
      m.quad(corner[0], corner[1], corner[2], corner[3], axis(a, s));
    }
  }
  // Edge strips between two faces.
  for (int a = 0; a < 3; ++a) {
    // The axis pairs are xy, yz and zx, and each has four sign combinations, which makes the box's
    // twelve edges.
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    for (float sa : {-1.0f, 1.0f}) {
      for (float sb : {-1.0f, 1.0f}) {
        const glm::vec3 out = axis(a, sa) + axis(b, sb);
        std::uint32_t q[4];
        int k = 0;
        for (int onB = 0; onB < 2; ++onB) {
          for (float sc : {-1.0f, 1.0f}) {
            glm::vec3 p(0.0f);
            p[a] = sa * (onB ? in[a] : h[a]);
            p[b] = sb * (onB ? h[b] : in[b]);
            // The second side runs the other way along c, so the four corners go round the strip.
            // With the same direction on both sides the quad would cross itself.
            p[c] = (onB ? -sc : sc) * in[c];
            q[k++] = m.vertex(p, out, mid);
          }
        }
        m.quad(q[0], q[1], q[2], q[3], out);
      }
    }
  }
  // Corner triangles.
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) {
      for (float sz : {-1.0f, 1.0f}) {
        const glm::vec3 s(sx, sy, sz);
        // Each point is the nearest corner of one of the three inset faces, so the triangle closes
        // the hole that the faces and edge strips leave.
        const auto p = m.vertex(s * glm::vec3(h.x, in.y, in.z), s, mid);
        const auto q = m.vertex(s * glm::vec3(in.x, h.y, in.z), s, mid);
        const auto r = m.vertex(s * glm::vec3(in.x, in.y, h.z), s, mid);
        m.triangle(p, q, r, s);
      }
    }
  }
  return m;
}

// An upright band with no floor or lid. Normals and winding both face the axis, so it is seen from
// within.
MeshBuilder MeshBuilder::ring(float radius, float bottom, float top, int segments) {
  MeshBuilder m;
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const float a = 2.0f * pi * u;
    const glm::vec3 dir(std::cos(a), 0, std::sin(a));
    m.vertex(dir * radius + glm::vec3(0, bottom, 0), -dir, {u, 0});
    m.vertex(dir * radius + glm::vec3(0, top, 0), -dir, {u, 1});
  }
  for (int i = 0; i < segments; ++i) {
    // Vertices were added in pairs, low then high, so segment i starts at 2i and its neighbour at
    // 2i + 2.
    const auto a = static_cast<std::uint32_t>(i * 2);
    const float t = 2.0f * pi * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
    m.quad(a, a + 2, a + 3, a + 1, -glm::vec3(std::cos(t), 0, std::sin(t)));
  }
  return m;
}

// Covers half a turn from +x through +z to -x, so the round side points to +z and the flat side
// lies on the x axis, from y 0 up to the thickness.
MeshBuilder MeshBuilder::halfDisc(float radius, float thickness, int segments) {
  MeshBuilder m;
  const glm::vec3 up(0, 1, 0), down(0, -1, 0), back(0, 0, -1);
  const auto topCentre = m.vertex({0, thickness, 0}, up, {0.5f, 0});
  const auto bottomCentre = m.vertex({0, 0, 0}, down, {0.5f, 0});
  std::vector<std::uint32_t> v;
  for (int i = 0; i <= segments; ++i) {
    const float a = pi * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 dir(std::cos(a), 0, std::sin(a));
    // Maps the half disc flat onto the texture: x from -1 to 1 becomes 0 to 1, and z is used as it
    // is.
    const glm::vec2 uv(0.5f + 0.5f * dir.x, dir.z);
    v.push_back(m.vertex(dir * radius + glm::vec3(0, thickness, 0), up, uv));
    v.push_back(m.vertex(dir * radius + glm::vec3(0, thickness, 0), dir, uv));
    v.push_back(m.vertex(dir * radius, dir, uv));
    v.push_back(m.vertex(dir * radius, down, uv));
  }
  for (int i = 0; i < segments; ++i) {
    const auto* p = &v[static_cast<std::size_t>(i) * 4];
    const auto* q = p + 4;
    const float a = pi * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
    const glm::vec3 dir(std::cos(a), 0, std::sin(a));
    m.triangle(topCentre, p[0], q[0], up);
    m.quad(p[1], q[1], q[2], p[2], dir);
    m.triangle(bottomCentre, p[3], q[3], down);
  }
  // The flat side that lies along the x axis.
  const auto a = m.vertex({-radius, 0, 0}, back, {0, 0});
  // The flat side gets its own four vertices, because its normal differs from those of the caps
  // and the curved side.
  const auto b = m.vertex({radius, 0, 0}, back, {1, 0});
  const auto c = m.vertex({radius, thickness, 0}, back, {1, 1});
  const auto d = m.vertex({-radius, thickness, 0}, back, {0, 1});
  m.quad(a, b, c, d, back);
  return m;
}

std::string MeshBuilder::toText() const {
  std::string out = "{\n";
  // Writes one named array, with an entry on each line from the callback. JSON allows no comma
  // after a final item, so the last entry goes without one, and the flag does the same for the
  // last array.
  auto list = [&](const char* key, auto&& count, auto&& line, bool last) {
    out += std::string("  \"") + key + "\": [\n";
    for (std::size_t i = 0; i < count; ++i) out += "    " + line(i) + (i + 1 < count ? ",\n" : "\n");
    out += last ? "  ]\n" : "  ],\n";
  };
  list(
      "positions", positions_.size(),
      [&](std::size_t i) {
        const auto& p = positions_[i];
        return "[" + number(p.x) + ", " + number(p.y) + ", " + number(p.z) + "]";
      },
      false);
  list(
      "normals", normals_.size(),
      [&](std::size_t i) {
        const auto& n = normals_[i];
        return "[" + number(n.x) + ", " + number(n.y) + ", " + number(n.z) + "]";
      },
      false);
  list(
      "uvs", uvs_.size(), [&](std::size_t i) { return "[" + number(uvs_[i].x) + ", " + number(uvs_[i].y) + "]"; },
      false);
  constexpr std::size_t perRow = 24;
  // Rounds up so that a part row is still written: 50 indices need 3 rows, and none need 0. A row
  // of 24 holds eight whole triangles.
  const std::size_t rows = (indices_.size() + perRow - 1) / perRow;
  list(
      "triangles", rows,
      [&](std::size_t r) {
        std::string s;
        // The last row stops at the end of the indices. The rows only break the text into lines;
        // the commas between them leave a single flat array.
        for (std::size_t i = r * perRow; i < std::min(indices_.size(), (r + 1) * perRow); ++i)
          s += (i == r * perRow ? "" : ", ") + std::to_string(indices_[i]);
        return s;
      },
      true);
  return out + "}\n";
}

}  // namespace art
