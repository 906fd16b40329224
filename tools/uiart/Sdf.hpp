#pragma once
// Signed distances (pixels, negative inside) of the shapes the UI art is built from.

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

namespace uiart::sdf {

inline float circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

inline glm::vec2 rotate(glm::vec2 v, float degrees) {
  const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// A rectangle with rounded corners, turned by `degrees` about its centre.
inline float box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius = 0.0f, float degrees = 0.0f) {
  const glm::vec2 q = glm::abs(rotate(p - centre, -degrees)) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

inline float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

// Any simple polygon (points in order).
inline float polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const glm::vec2 e = v[j] - v[i], w = p - v[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

inline float unite(float a, float b) { return std::min(a, b); }
inline float subtract(float a, float b) { return std::max(a, -b); }
inline float intersect(float a, float b) { return std::max(a, b); }
// A union with a rounded seam `k` pixels wide.
inline float smoothUnite(float a, float b, float k) {
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return glm::mix(b, a, h) - k * h * (1.0f - h);
}

// The points of a star with `n` tips.
inline std::vector<glm::vec2> starPoints(glm::vec2 centre, float outer, float inner, int n = 5, float degrees = 0.0f) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < 2 * n; ++i) {
    const float a = glm::radians(degrees - 90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(n));
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back(centre + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return pts;
}

}  // namespace uiart::sdf
