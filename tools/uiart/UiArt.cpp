#include "UiArt.hpp"

#include <algorithm>
#include <cmath>

#include "Sdf.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/FontLibrary.hpp"

namespace uiart {

namespace {

using glm::vec2;
using glm::vec4;

vec4 rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// The paint colours of the walls, and the deep blue-violet that stands in for black.
const vec4 kRose = rgb(248, 95, 209);
const vec4 kRed = rgb(255, 80, 80);
const vec4 kSky = rgb(18, 187, 255);
const vec4 kViolet = rgb(154, 102, 254);
const vec4 kGreen = rgb(2, 210, 134);
const vec4 kYellow = rgb(255, 205, 60);
const vec4 kInk = rgb(44, 34, 96);

constexpr const char* kFont = "Fonts/DejaVuSans-Bold";

vec4 shade(vec4 c, float k) { return {glm::clamp(glm::vec3(c) * k, 0.0f, 1.0f), c.a}; }
vec4 lighten(vec4 c, float t) { return {glm::mix(glm::vec3(c), glm::vec3(1.0f), t), c.a}; }

// A vertical gradient between two colours over [top, bottom].
Paint vertical(vec4 top, vec4 bottom, float y0, float y1) {
  return [=](vec2 p) { return glm::mix(top, bottom, glm::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// The tight box of a text bitmap's visible pixels: (left, top) in top-down rows, and size.
struct Ink {
  vec2 min{0.0f}, size{0.0f};
};
Ink inkBox(const engine::TextBitmap& bm) {
  int x0 = bm.width, y0 = bm.height, x1 = -1, y1 = -1;
  for (int row = 0; row < bm.height; ++row) {
    for (int col = 0; col < bm.width; ++col) {
      if (bm.alphaAt(col, row) < 24) continue;
      const int top = bm.height - 1 - row;
      x0 = std::min(x0, col);
      x1 = std::max(x1, col);
      y0 = std::min(y0, top);
      y1 = std::max(y1, top);
    }
  }
  if (x1 < 0) return {};
  return {vec2(x0, y0), vec2(x1 - x0 + 1, y1 - y0 + 1)};
}

// Smooth 1D value noise in [0, 1]: random values at whole numbers, eased in between.
float valueNoise(float t) {
  const auto hash = [](float i) {
    const float h = std::sin(i * 127.1f + 311.7f) * 43758.5453f;
    return h - std::floor(h);
  };
  const float i = std::floor(t), f = t - i;
  const float u = f * f * (3.0f - 2.0f * f);
  return glm::mix(hash(i), hash(i + 1.0f), u);
}

// A brush stroke from a to b: a ragged, slightly uneven band with bristle streaks and a
// lighter upper edge, as if laid on with one pass of a wide brush.
void brushStroke(Raster& r, vec2 a, vec2 b, float halfWidth, vec4 color, float seed) {
  const vec2 axis = glm::normalize(b - a);
  const vec2 normal(-axis.y, axis.x);
  const float length = glm::length(b - a);
  const auto local = [=](vec2 p) { return vec2(glm::dot(p - a, axis), glm::dot(p - a, normal)); };
  const auto width = [=](float u) {
    return halfWidth * (0.93f + 0.05f * std::sin(u * 0.019f + seed) + 0.02f * std::sin(u * 0.071f + 2.0f * seed));
  };
  const Sdf shape = [=](vec2 p) {
    const vec2 q = local(p);
    const float u = std::clamp(q.x, 0.0f, length);
    const float w = width(u);
    // Round, slightly squashed ends; the far end frays into bristles.
    const float beyond = q.x < 0.0f ? -q.x * 1.5f : std::max(q.x - length, 0.0f);
    // Bristles of uneven length: smooth noise across the stroke decides how far each reaches.
    float fray = 0.0f;
    const float fringe = length - 0.7f * halfWidth;
    if (q.x > fringe) fray = (q.x - fringe) * (0.15f + 1.1f * valueNoise(q.y / 5.0f + seed * 17.0f));
    return std::sqrt(beyond * beyond + q.y * q.y) - w + fray;
  };
  const Paint paint = [=](vec2 p) {
    const vec2 q = local(p);
    const float across = q.y / std::max(width(std::clamp(q.x, 0.0f, length)), 1.0f);  // -1 at one edge, 1 at the other
    float k = 1.0f + 0.07f * (valueNoise(q.y / 3.5f + std::sin(q.x * 0.006f + seed) * 2.0f + seed * 5.0f) - 0.5f) +
              0.05f * (valueNoise(q.y / 1.6f + q.x * 0.002f + seed * 9.0f) - 0.5f);
    k *= 1.0f - 0.10f * glm::smoothstep(0.2f, 1.0f, -across);  // the lower side a touch deeper
    vec4 c = shade(color, k);
    return glm::mix(c, lighten(color, 0.35f), 0.5f * glm::smoothstep(0.55f, 1.0f, across));
  };
  r.shadow(shape, {0.0f, 8.0f}, 12.0f, vec4(glm::vec3(kInk), 0.18f));
  r.fill(shape, paint);
}

// A drip of paint running down from a stroke: a thin run ending in a round drop.
void drip(Raster& r, vec2 top, float length, float width, vec4 color) {
  const Sdf shape = [=](vec2 p) {
    return sdf::smoothUnite(sdf::capsule(p, top, top + vec2(0.0f, length), width),
                            sdf::circle(p, top + vec2(0.0f, length + width * 0.4f), width * 1.45f), 6.0f);
  };
  r.fill(shape, vertical(color, shade(color, 0.9f), top.y, top.y + length + width * 2.0f));
  r.fill([=](vec2 p) { return sdf::circle(p, top + vec2(-width * 0.45f, length), width * 0.38f); },
         vec4(1.0f, 1.0f, 1.0f, 0.45f));
}

// A big bold word: shadow, dark outline and a white face, centred on `centre` by its ink.
bool word(Raster& r, const std::string& text, int pixelSize, int outline, vec2 centre, vec2 shadowOffset) {
  auto& fonts = engine::FontLibrary::get();
  const auto fill = fonts.render(kFont, pixelSize, 0, text, 0, engine::TextAlignment::MiddleCenter);
  const auto rim = fonts.render(kFont, pixelSize, outline, text, 0, engine::TextAlignment::MiddleCenter);
  if (!fill || !rim) {
    engine::Log::error("uiart", "the UI font cannot render \"" + text + "\"");
    return false;
  }
  const Ink ink = inkBox(*fill);
  const vec2 at = glm::round(centre - ink.min - ink.size * 0.5f);
  const vec2 rimAt = at - vec2(static_cast<float>(outline));
  r.text(*rim, rimAt + shadowOffset, [](vec2) { return vec4(glm::vec3(kInk), 0.45f); });
  r.text(*rim, rimAt, [](vec2) { return kInk; });
  const float top = at.y + ink.min.y, bottom = top + ink.size.y;
  r.text(*fill, at, vertical(vec4(1.0f), rgb(226, 236, 255), top + ink.size.y * 0.45f, bottom));
  return true;
}

std::optional<Raster> logo() {
  Raster r(1000, 440);
  brushStroke(r, {150, 118}, {590, 92}, 42, kRose, 1.3f);
  brushStroke(r, {104, 238}, {920, 206}, 100, kViolet, 0.4f);
  brushStroke(r, {430, 350}, {880, 336}, 40, kSky, 2.1f);
  drip(r, {236, 306}, 58, 11, kViolet);
  drip(r, {278, 310}, 24, 8, kViolet);
  drip(r, {372, 302}, 40, 10, kViolet);
  // Splashes flicked off the brush.
  r.fill([](vec2 p) { return sdf::circle(p, {935, 112}, 22); }, kGreen);
  r.fill([](vec2 p) { return sdf::circle(p, {968, 152}, 10); }, kGreen);
  r.fill([](vec2 p) { return sdf::circle(p, {62, 336}, 16); }, kYellow);
  r.fill([](vec2 p) { return sdf::circle(p, {38, 372}, 8); }, kYellow);
  if (!word(r, "Coatwork", 156, 14, {500, 222}, {0, 11})) return std::nullopt;
  return r;
}

// The gear of the settings button, centred on c.
float gear(vec2 p, vec2 c, float radius) {
  float d = sdf::circle(p, c, radius * 0.74f);
  for (int i = 0; i < 8; ++i) {
    const float a = 45.0f * static_cast<float>(i);
    const vec2 at = c + sdf::rotate({0.0f, -radius * 0.80f}, a);
    d = sdf::unite(d, sdf::box(p, at, {radius * 0.19f, radius * 0.26f}, radius * 0.07f, a));
  }
  return sdf::subtract(d, sdf::circle(p, c, radius * 0.30f));
}

std::optional<Raster> settingsButton() {
  Raster r(256, 256);
  const vec2 c(128, 128);
  r.fill([&](vec2 p) { return sdf::circle(p, c, 127); }, shade(kSky, 0.72f));
  r.fill([&](vec2 p) { return sdf::circle(p, c - vec2(0, 7), 117); }, vertical(lighten(kSky, 0.35f), kSky, 10, 230));
  // Gloss over the upper half.
  r.fill([&](vec2 p) { return sdf::box(p, {128, 62}, {78, 30}, 30); }, vec4(1.0f, 1.0f, 1.0f, 0.22f));
  const Sdf g = [&](vec2 p) { return gear(p, c - vec2(0, 6), 70); };
  r.shadow(g, {0, 6}, 5, vec4(glm::vec3(shade(kSky, 0.45f)), 0.55f));
  r.fill(g, vec4(1.0f));
  return r;
}

std::optional<Raster> ribbon() {
  Raster r(1000, 280);
  const vec4 band = kRed, back = shade(kRed, 0.78f), fold = shade(kRed, 0.55f);
  // The tails sit lower, behind the band, with a notch cut into their outer ends.
  const auto tail = [](vec2 p, bool left) {
    const float x = left ? p.x : 1000.0f - p.x;
    const vec2 q(x, p.y);
    return sdf::polygon(q, {{8, 84}, {190, 84}, {190, 250}, {8, 250}, {62, 167}});
  };
  for (bool left : {true, false}) {
    const Sdf t = [&, left](vec2 p) { return tail(p, left); };
    r.shadow(t, {0, 8}, 8, vec4(glm::vec3(kInk), 0.22f));
    r.fill(t, vertical(back, shade(back, 0.9f), 84, 250));
    // The fold where the band turns back into the tail.
    r.fill(
        [left](vec2 p) {
          const float x = left ? p.x : 1000.0f - p.x;
          return sdf::polygon({x, p.y}, {{110, 196}, {190, 196}, {190, 250}});
        },
        fold);
  }
  const Sdf body = [](vec2 p) { return sdf::box(p, {500, 112}, {392, 86}, 6); };
  r.shadow(body, {0, 10}, 10, vec4(glm::vec3(kInk), 0.25f));
  r.fill(body, vertical(lighten(band, 0.18f), shade(band, 0.93f), 26, 198));
  // Gloss and stitching along both edges.
  r.fill([](vec2 p) { return sdf::box(p, {500, 52}, {380, 16}, 16); }, vec4(1.0f, 1.0f, 1.0f, 0.16f));
  for (float y : {42.0f, 182.0f}) {
    for (float x = 133.0f; x + 16.0f <= 868.0f; x += 34.0f)
      r.fill([=](vec2 p) { return sdf::capsule(p, {x, y}, {x + 16, y}, 2.6f); }, vec4(1.0f, 1.0f, 1.0f, 0.55f));
  }
  return r;
}

std::optional<Raster> star() {
  Raster r(160, 160);
  const auto pts = sdf::starPoints({80, 86}, 62, 29);
  const Sdf s = [&](vec2 p) { return sdf::polygon(p, pts) - 7.0f; };
  r.shadow(s, {0, 6}, 6, vec4(glm::vec3(kInk), 0.3f));
  r.fill(s, rgb(240, 130, 30), 6.0f);
  r.fill(s, vertical(rgb(255, 236, 120), kYellow, 20, 140));
  r.fill(
      [&](vec2 p) {
        return sdf::intersect(s(p) + 10.0f, sdf::box(p, {56, 60}, {30, 26}, 10, -20));
      },
      vec4(1.0f, 1.0f, 1.0f, 0.45f));
  return r;
}

// A white triangle pointing right with rounded corners, tinted by the image colour.
std::optional<Raster> play() {
  Raster r(96, 96);
  r.fill([](vec2 p) { return sdf::polygon(p, {{30, 20}, {30, 76}, {78, 48}}) - 8.0f; }, vec4(1.0f));
  return r;
}

// A cartoon hand pointing up, for the swipe hint: the index finger and palm as one shape,
// then the folded fingers and the thumb laid over it, each with its own outline so that
// they read as separate fingers.
std::optional<Raster> hand() {
  Raster r(240, 300);
  const vec4 skin = vec4(1.0f), skinShade = rgb(228, 232, 248);
  const Sdf body = [](vec2 p) {
    return sdf::smoothUnite(sdf::capsule(p, {100, 44}, {100, 160}, 26), sdf::box(p, {124, 200}, {62, 58}, 34), 12);
  };
  const Sdf all = [&](vec2 p) {
    float d = body(p);
    d = sdf::unite(d, sdf::capsule(p, {146, 150}, {182, 152}, 22));
    d = sdf::unite(d, sdf::capsule(p, {146, 190}, {186, 192}, 22));
    d = sdf::unite(d, sdf::capsule(p, {146, 228}, {178, 230}, 19));
    d = sdf::unite(d, sdf::capsule(p, {88, 212}, {60, 174}, 20));
    return d;
  };
  r.shadow(all, {0, 8}, 8, vec4(glm::vec3(kInk), 0.3f));
  r.fill(body, kInk, 7.0f);
  r.fill(body, vertical(skin, skinShade, 30, 260));
  // The folded fingers from the little one up, each over the one below it, and the thumb.
  const std::pair<vec2, vec2> fingers[] = {
      {{146, 228}, {178, 230}}, {{146, 190}, {186, 192}}, {{146, 150}, {182, 152}}};
  const float widths[] = {19, 22, 22};
  for (int i = 0; i < 3; ++i) {
    const auto [a, b] = fingers[i];
    // Named again for the capture: clang 14 cannot capture a structured binding.
    const Sdf f = [a = a, b = b, w = widths[i]](vec2 p) { return sdf::capsule(p, a, b, w); };
    r.fill(f, kInk, 7.0f);
    r.fill(f, vertical(skin, skinShade, a.y - 20, a.y + 24));
  }
  const Sdf thumb = [](vec2 p) { return sdf::capsule(p, {88, 212}, {60, 174}, 20); };
  r.fill(thumb, kInk, 7.0f);
  r.fill(thumb, vertical(skin, skinShade, 150, 230));
  // The nail on the index finger, and the sleeve.
  r.fill([](vec2 p) { return sdf::box(p, {100, 46}, {11, 13}, 10); }, rgb(236, 226, 246));
  const Sdf cuff = [](vec2 p) { return sdf::box(p, {126, 268}, {62, 22}, 10); };
  r.fill(cuff, kInk, 7.0f);
  r.fill(cuff, vertical(lighten(kSky, 0.2f), shade(kSky, 0.85f), 246, 290));
  return r;
}

// A line of plain text in one colour, centred on `centre` by its ink.
bool label(Raster& r, const std::string& text, int pixelSize, vec2 centre, vec4 color) {
  const auto bm = engine::FontLibrary::get().render(kFont, pixelSize, 0, text, 0, engine::TextAlignment::MiddleCenter);
  if (!bm) {
    engine::Log::error("uiart", "the UI font cannot render \"" + text + "\"");
    return false;
  }
  const Ink ink = inkBox(*bm);
  r.text(*bm, glm::round(centre - ink.min - ink.size * 0.5f), [color](vec2) { return color; });
  return true;
}

const vec4 kGold = rgb(255, 196, 40);
const vec4 kOrange = rgb(240, 130, 30);

// A gold coin with a raised rim and a star struck in its face.
std::optional<Raster> coin() {
  Raster r(200, 200);
  const vec2 c(100, 96);
  const Sdf disc = [c](vec2 p) { return sdf::circle(p, c, 88); };
  r.shadow(disc, {0, 8}, 8, vec4(glm::vec3(kInk), 0.3f));
  r.fill(disc, shade(kOrange, 0.85f), 4.0f);
  r.fill(disc, vertical(rgb(255, 226, 110), kGold, 10, 190));
  const Sdf face = [c](vec2 p) { return sdf::circle(p, c, 66); };
  r.fill(face, shade(kGold, 0.86f), 4.0f);
  r.fill(face, vertical(kGold, rgb(255, 214, 80), 30, 170));
  const auto pts = sdf::starPoints(c + vec2(0, 2), 44, 20);
  const Sdf starShape = [&pts](vec2 p) { return sdf::polygon(p, pts) - 3.0f; };
  r.fill(starShape, shade(kOrange, 0.9f), 3.0f);
  r.fill(starShape, vertical(rgb(255, 240, 170), rgb(255, 206, 64), 50, 140));
  // Gloss across the upper left of the rim.
  r.fill([c](vec2 p) { return sdf::intersect(sdf::circle(p, c, 88), -sdf::circle(p, c + vec2(18, 22), 92)); },
         vec4(1.0f, 1.0f, 1.0f, 0.35f));
  return r;
}

// White icons, tinted by the image colour on the buttons.

// Two banknotes, one over the other.
std::optional<Raster> cashIcon() {
  Raster r(128, 128);
  const auto note = [](vec2 p, vec2 at) {
    const float body = sdf::box(p, at, {48, 28}, 8, -8);
    return sdf::subtract(body, sdf::circle(p, at, 12));
  };
  const Sdf front = [&](vec2 p) { return note(p, {70, 76}); };
  // The note behind shows a gap round the front one.
  r.fill([&](vec2 p) { return sdf::subtract(note(p, {58, 52}), front(p) - 6.0f); }, vec4(1.0f, 1.0f, 1.0f, 0.6f));
  r.fill(front, vec4(1.0f));
  return r;
}

// A little prize wheel in the paint colours on a white rim, with its pointer.
std::optional<Raster> wheelIcon() {
  Raster r(160, 160);
  const vec2 c(80, 86);
  const vec4 colours[8] = {kRose, kSky, kYellow, kViolet, kGreen, kRed, kSky, kYellow};
  r.shadow([c](vec2 p) { return sdf::circle(p, c, 66); }, {0, 6}, 6, vec4(glm::vec3(kInk), 0.3f));
  r.fill([c](vec2 p) { return sdf::circle(p, c, 66); }, vec4(1.0f));
  for (int i = 0; i < 8; ++i) {
    const float a0 = 45.0f * static_cast<float>(i);
    const vec4 col = colours[i];
    r.fill(
        [c, a0](vec2 p) {
          const vec2 d = p - c;
          float a = glm::degrees(std::atan2(d.y, d.x)) + 90.0f;
          if (a < 0.0f) a += 360.0f;
          const float inside = (a >= a0 && a < a0 + 45.0f) ? -1.0f : 1.0f;
          return sdf::intersect(sdf::circle(p, c, 56), inside);
        },
        col);
  }
  r.fill([c](vec2 p) { return sdf::circle(p, c, 14); }, vec4(1.0f));
  r.fill([c](vec2 p) { return sdf::circle(p, c, 7); }, kInk);
  const Sdf pointer = [c](vec2 p) {
    return sdf::polygon(p, {c + vec2(-14, -78), c + vec2(14, -78), c + vec2(0, -52)});
  };
  r.fill(pointer, kInk, 4.0f);
  r.fill(pointer, kRed);
  return r;
}

// One eighth of the reward wheel's disc, pointing up from the disc's centre (the middle of
// the image), white to be tinted by the segment's colour; a lighter band near the rim and a
// darker line along its straight edges keep neighbouring segments apart.
std::optional<Raster> wheelSegment() {
  Raster r(512, 512);
  const vec2 c(256, 256);
  const auto wedge = [c](vec2 p, float radius, float inset) {
    const vec2 d = p - c;
    // Angle from straight up (raster rows run down), either way.
    const float a = std::abs(glm::degrees(std::atan2(d.x, -d.y)));
    const float len = glm::length(d);
    // Distance outside the two straight edges at +-22.5 degrees, in pixels.
    const float side = std::sin(glm::radians(a - 22.5f)) * len + inset;
    return sdf::intersect(sdf::circle(p, c, radius), side);
  };
  r.fill([&](vec2 p) { return wedge(p, 250, 0); }, vec4(0.86f, 0.86f, 0.86f, 1.0f));
  r.fill([&](vec2 p) { return wedge(p, 246, 4); }, vec4(1.0f));
  r.fill([&](vec2 p) { return sdf::intersect(wedge(p, 236, 12), 214.0f - glm::length(p - c)); },
         vec4(0.93f, 0.93f, 0.93f, 1.0f));
  return r;
}

// The wheel's pointer: a red drop pointing down onto the rim, with a white bead, on an ink
// outline. Its pivot (for the wobble) is the bead at the middle of its upper half.
std::optional<Raster> wheelPointer() {
  Raster r(160, 200);
  const Sdf drop = [](vec2 p) {
    return sdf::smoothUnite(sdf::circle(p, {80, 70}, 56), sdf::polygon(p, {{36, 96}, {124, 96}, {80, 186}}), 10);
  };
  r.shadow(drop, {0, 8}, 8, vec4(glm::vec3(kInk), 0.35f));
  r.fill(drop, kInk, 6.0f);
  r.fill(drop, kRed);
  r.fill([](vec2 p) { return sdf::circle(p, {80, 70}, 24); }, vec4(1.0f));
  r.fill([](vec2 p) { return sdf::circle(p, {70, 60}, 8); }, vec4(1.0f, 1.0f, 1.0f, 0.9f));
  return r;
}

// A soft white puff for the reward's smoke, tinted and faded by its image.
std::optional<Raster> puff() {
  Raster r(128, 128);
  r.fill(
      [](vec2 p) {
        return sdf::smoothUnite(sdf::smoothUnite(sdf::circle(p, {64, 70}, 36), sdf::circle(p, {40, 58}, 24), 14),
                                sdf::circle(p, {88, 56}, 26), 14);
      },
      [](vec2 p) {
        const float t = glm::clamp((p.y - 30.0f) / 80.0f, 0.0f, 1.0f);
        return vec4(1.0f, 1.0f, 1.0f, 0.95f - 0.35f * t);
      });
  return r;
}

// A shield with a tick, for the privacy policy.
std::optional<Raster> shieldIcon() {
  Raster r(128, 128);
  const Sdf shield = [](vec2 p) {
    const float top = sdf::box(p, {64, 44}, {40, 28}, 10);
    const float point = sdf::polygon(p, {{24, 56}, {104, 56}, {64, 114}});
    return sdf::smoothUnite(top, point - 6.0f, 10.0f);
  };
  const Sdf tick = [](vec2 p) {
    return sdf::unite(sdf::capsule(p, {46, 60}, {60, 74}, 7), sdf::capsule(p, {60, 74}, {84, 46}, 7));
  };
  r.fill([&](vec2 p) { return sdf::subtract(shield(p), tick(p)); }, vec4(1.0f));
  return r;
}

// A little house with a door: the home button, tinted.
std::optional<Raster> homeIcon() {
  Raster r(128, 128);
  const Sdf house = [](vec2 p) {
    const float roof = sdf::polygon(p, {{14, 62}, {64, 16}, {114, 62}}) - 4.0f;
    const float body = sdf::box(p, {64, 82}, {34, 30}, 6);
    return sdf::unite(roof, body);
  };
  const Sdf door = [](vec2 p) { return sdf::box(p, {64, 96}, {12, 18}, 5); };
  r.fill([&](vec2 p) { return sdf::subtract(house(p), door(p)); }, vec4(1.0f));
  return r;
}

// Four tiles in a square: more games.
std::optional<Raster> gamesIcon() {
  Raster r(128, 128);
  for (const vec2 at : {vec2(40, 40), vec2(88, 40), vec2(40, 88)})
    r.fill([at](vec2 p) { return sdf::box(p, at, {20, 20}, 8); }, vec4(1.0f));
  r.fill([](vec2 p) { return sdf::circle(p, {88, 88}, 21); }, vec4(1.0f));
  return r;
}

// A ring of dots fading round, for the loading overlay (it turns).
std::optional<Raster> spinner() {
  Raster r(160, 160);
  for (int i = 0; i < 12; ++i) {
    const float a = 30.0f * static_cast<float>(i);
    const vec2 at = vec2(80, 80) + sdf::rotate({0.0f, -58.0f}, a);
    const float alpha = 0.15f + 0.85f * static_cast<float>(i) / 11.0f;
    const float radius = 7.0f + 5.0f * static_cast<float>(i) / 11.0f;
    r.fill([at, radius](vec2 p) { return sdf::circle(p, at, radius); }, vec4(1.0f, 1.0f, 1.0f, alpha));
  }
  return r;
}

// The main menu's picture: a little house half painted, the painter's roller still wet.
std::optional<Raster> menuHouse() {
  Raster r(800, 640);
  const vec4 wallDone = kViolet, wallBare = rgb(232, 236, 250), roof = kRed, trim = kInk;
  // The ground and its shadow.
  r.fill([](vec2 p) { return sdf::box(p, {400, 596}, {380, 30}, 30); }, rgb(120, 214, 120));
  r.fill([](vec2 p) { return sdf::box(p, {400, 580}, {300, 16}, 16); }, vec4(glm::vec3(kInk), 0.18f));
  // The body: the left part painted, the right still bare, split by a ragged wet edge.
  const Sdf body = [](vec2 p) { return sdf::box(p, {400, 440}, {230, 140}, 10); };
  r.shadow(body, {0, 12}, 14, vec4(glm::vec3(kInk), 0.25f));
  r.fill(body, trim, 7.0f);
  r.fill(body, vertical(wallBare, shade(wallBare, 0.92f), 300, 580));
  const auto wetEdge = [](vec2 p) {
    return p.x - (470.0f + 14.0f * std::sin(p.y * 0.05f) + 8.0f * valueNoise(p.y / 9.0f));
  };
  r.fill([&](vec2 p) { return sdf::intersect(body(p), wetEdge(p)); },
         vertical(lighten(wallDone, 0.12f), shade(wallDone, 0.9f), 300, 580));
  // The roof with its chimney.
  const Sdf chimney = [](vec2 p) { return sdf::box(p, {560, 196}, {28, 60}, 6); };
  r.fill(chimney, trim, 7.0f);
  r.fill(chimney, shade(roof, 0.85f));
  const Sdf roofShape = [](vec2 p) { return sdf::polygon(p, {{140, 310}, {400, 130}, {660, 310}}) - 10.0f; };
  r.shadow(roofShape, {0, 10}, 10, vec4(glm::vec3(kInk), 0.25f));
  r.fill(roofShape, trim, 7.0f);
  r.fill(roofShape, vertical(lighten(roof, 0.15f), shade(roof, 0.9f), 130, 310));
  // The door and two windows.
  const Sdf door = [](vec2 p) { return sdf::box(p, {400, 500}, {44, 80}, 12); };
  r.fill(door, trim, 6.0f);
  r.fill(door, rgb(250, 180, 70));
  r.fill([](vec2 p) { return sdf::circle(p, {426, 506}, 6); }, trim);
  for (const vec2 at : {vec2(262, 410), vec2(538, 410)}) {
    const Sdf win = [at](vec2 p) { return sdf::box(p, at, {54, 48}, 10); };
    r.fill(win, trim, 6.0f);
    r.fill(win, vertical(rgb(190, 236, 255), rgb(120, 200, 250), at.y - 48, at.y + 48));
    r.fill([at](vec2 p) { return sdf::unite(sdf::box(p, at, {4, 48}), sdf::box(p, at, {54, 4})); }, trim);
  }
  // The roller leaning on the bare wall, wet with the wall's paint: the cylinder, its bent
  // wire frame, and the handle.
  const Sdf frame = [](vec2 p) {
    return sdf::unite(sdf::capsule(p, {668, 318}, {708, 350}, 5), sdf::capsule(p, {708, 350}, {708, 420}, 5));
  };
  r.fill(frame, trim);
  const Sdf handle = [](vec2 p) { return sdf::capsule(p, {708, 420}, {722, 560}, 11); };
  r.fill(handle, trim, 5.0f);
  r.fill(handle, rgb(250, 180, 70));
  const Sdf roller = [](vec2 p) { return sdf::box(p, {606, 334}, {66, 28}, 24, -16); };
  r.shadow(roller, {0, 8}, 8, vec4(glm::vec3(kInk), 0.25f));
  r.fill(roller, trim, 6.0f);
  r.fill(roller, vertical(lighten(wallDone, 0.25f), wallDone, 300, 360));
  r.fill([](vec2 p) { return sdf::box(p, {596, 322}, {44, 5}, 5, -16); }, vec4(1.0f, 1.0f, 1.0f, 0.35f));
  // Splashes.
  r.fill([](vec2 p) { return sdf::circle(p, {764, 440}, 13); }, kViolet);
  r.fill([](vec2 p) { return sdf::circle(p, {782, 476}, 7); }, kViolet);
  r.fill([](vec2 p) { return sdf::circle(p, {90, 540}, 16); }, kSky);
  r.fill([](vec2 p) { return sdf::circle(p, {62, 512}, 8); }, kYellow);
  return r;
}

// The simulated network's advert: clearly a test creative, so nobody mistakes it for a real one.
std::optional<Raster> advertCard() {
  Raster r(960, 1200);
  r.fill([](vec2 p) { return sdf::box(p, {480, 600}, {480, 600}); }, vertical(rgb(36, 200, 200), kViolet, 0, 1200));
  brushStroke(r, {110, 330}, {850, 300}, 90, kRose, 0.7f);
  brushStroke(r, {150, 520}, {820, 560}, 70, kYellow, 2.3f);
  brushStroke(r, {200, 760}, {780, 730}, 60, kSky, 1.1f);
  drip(r, {300, 400}, 70, 12, kRose);
  drip(r, {620, 380}, 40, 10, kRose);
  for (int i = 0; i < 7; ++i) {
    const float a = 51.0f * static_cast<float>(i);
    const vec2 at = vec2(480, 940) + sdf::rotate({0.0f, -120.0f}, a);
    const auto pts = sdf::starPoints(at, 26, 12, 5, a);
    r.fill([pts](vec2 p) { return sdf::polygon(p, pts) - 3.0f; }, kYellow);
  }
  r.fill([](vec2 p) { return sdf::circle(p, {480, 940}, 70); }, vec4(1.0f, 1.0f, 1.0f, 0.9f));
  r.fill([](vec2 p) { return sdf::polygon(p, {{455, 900}, {455, 980}, {520, 940}}) - 6.0f; }, kViolet);
  if (!word(r, "TEST ADVERT", 96, 10, {480, 160}, {0, 8})) return std::nullopt;
  if (!word(r, "Paint it all!", 84, 10, {480, 540}, {0, 8})) return std::nullopt;
  if (!label(r, "from the simulated ad network", 40, {480, 1120}, vec4(1.0f, 1.0f, 1.0f, 0.85f))) return std::nullopt;
  return r;
}

// The simulated network's banner, 320 x 50 points at three pixels a point.
std::optional<Raster> advertBanner() {
  Raster r(960, 150);
  r.fill(
      [](vec2 p) {
        return sdf::box(p, {480, 75}, {480, 75});
      },
      [](vec2 p) { return glm::mix(rgb(36, 200, 200), kViolet, glm::clamp(p.x / 960.0f, 0.0f, 1.0f)); });
  brushStroke(r, {90, 80}, {300, 70}, 34, kRose, 0.4f);
  brushStroke(r, {690, 70}, {900, 84}, 30, kYellow, 1.9f);
  if (!word(r, "TEST BANNER", 64, 7, {480, 66}, {0, 5})) return std::nullopt;
  if (!label(r, "simulated ad network", 26, {480, 124}, vec4(1.0f, 1.0f, 1.0f, 0.85f))) return std::nullopt;
  return r;
}

// The loading bar's channel: a white rim with a soft shadow around a dark, slightly
// transparent inset that the fill runs along. The inset is 960 x 96 pixels from (20, 16),
// the size of the fill texture.
std::optional<Raster> loadingTrack() {
  Raster r(1000, 136);
  const Sdf rim = [](vec2 p) { return sdf::capsule(p, {68, 64}, {932, 64}, 60); };
  const Sdf inset = [](vec2 p) { return sdf::capsule(p, {68, 64}, {932, 64}, 48); };
  r.shadow(rim, {0, 8}, 10, vec4(glm::vec3(kInk), 0.28f));
  r.fill(rim, vertical(vec4(1.0f), rgb(222, 232, 255), 4, 124));
  r.fill(inset, vertical(vec4(glm::vec3(kInk), 0.62f), vec4(glm::vec3(kInk), 0.42f), 16, 112));
  // The inset's upper lip throws a little shade into it.
  r.fill(inset, vertical(vec4(glm::vec3(kInk), 0.30f), vec4(glm::vec3(kInk), 0.0f), 16, 46));
  return r;
}

// The loading bar's fill: one long stroke of paint running through the wall colours, with
// bristle streaks, slanted lighter bands and a gloss along its top. The bar shows it from
// the left as loading goes on, so every part of it is seen at some moment.
std::optional<Raster> loadingFill() {
  Raster r(960, 96);
  const Sdf band = [](vec2 p) { return sdf::capsule(p, {48, 48}, {912, 48}, 46); };
  const vec4 stops[] = {kRose, kViolet, kSky, kGreen};
  const Paint paint = [stops](vec2 p) {
    const float t = glm::clamp((p.x - 8.0f) / 944.0f, 0.0f, 1.0f) * 3.0f;
    const int i = std::min(static_cast<int>(t), 2);
    const float f = glm::smoothstep(0.0f, 1.0f, t - static_cast<float>(i));
    vec4 c = glm::mix(stops[i], stops[i + 1], f);
    const float streak = 0.08f * (valueNoise(p.y / 3.0f + std::sin(p.x * 0.011f) * 1.5f) - 0.5f) +
                         0.04f * (valueNoise(p.y / 1.4f + p.x * 0.003f + 7.0f) - 0.5f);
    c = shade(c, 1.0f + streak - 0.12f * glm::smoothstep(50.0f, 92.0f, p.y));
    const float s = (p.x + p.y) / 72.0f - std::floor((p.x + p.y) / 72.0f);
    const float stripe = glm::smoothstep(0.50f, 0.56f, s) - glm::smoothstep(0.94f, 1.0f, s);
    return glm::mix(c, lighten(c, 0.22f), 0.6f * stripe);
  };
  r.fill(band, paint);
  r.fill([](vec2 p) { return sdf::capsule(p, {56, 24}, {904, 24}, 9); }, vec4(1.0f, 1.0f, 1.0f, 0.32f));
  return r;
}

// Where the icon's shapes, laid out on a 256-pixel grid, land on a canvas: a grid point g is
// drawn at (g - from) * scale + to, and distances grow by the same scale.
struct Grid {
  float scale = 1.0f;
  vec2 from{128.0f}, to{128.0f};

  vec2 back(vec2 p) const { return (p - to) / scale + from; }
  Sdf shape(Sdf f) const {
    return [g = *this, f = std::move(f)](vec2 p) { return f(g.back(p)) * g.scale; };
  }
  Paint paint(Paint f) const {
    return [g = *this, f = std::move(f)](vec2 p) { return f(g.back(p)); };
  }
  float px(float d) const { return d * scale; }
};

// The application's icon: a little house on a sky tile, its wall half painted, the painter's
// roller on the last stroke. Drawn from its shapes at any size, so that every size is sharp.
// A maskable icon (for a launcher that cuts its own circle, squircle or teardrop) is the sky
// to its edges, with the house inside the middle circle of 80 % of the width that every such
// cut keeps.
Raster appIconAt(int size, bool maskable) {
  Raster r(size, size);
  const float k = static_cast<float>(size) / 256.0f;
  const Grid canvas{k, vec2(128.0f), vec2(128.0f * k)};
  // The house stands 175 grid pixels tall and 148 wide about (128, 122): scaled by 0.8 its
  // corners stay 96 pixels from the middle, inside the 102 that a maskable cut keeps.
  const Grid house = maskable ? Grid{0.8f * k, vec2(128.0f, 122.0f), vec2(128.0f * k)} : canvas;

  if (maskable) {
    r.fill([](vec2) { return -1e6f; }, canvas.paint(vertical(lighten(kSky, 0.45f), kSky, 8, 248)));
    // The ground runs out of the picture at the bottom and the sides.
    r.fill(house.shape([](vec2 p) { return sdf::box(p, {128, 292}, {400, 100}); }), rgb(236, 244, 226));
  } else {
    const Sdf tile = [](vec2 p) { return sdf::box(p, {128, 128}, {120, 120}, 44); };
    r.shadow(canvas.shape(tile), {0, canvas.px(6)}, canvas.px(6), vec4(glm::vec3(kInk), 0.35f));
    r.fill(canvas.shape(tile), canvas.paint(vertical(lighten(kSky, 0.45f), kSky, 8, 248)));
    // The ground the house stands on.
    r.fill(canvas.shape([&](vec2 p) {
      return sdf::intersect(tile(p), sdf::box(p, {128, 226}, {130, 34}));
    }),
           rgb(236, 244, 226));
  }
  // Base, wall, roof slab and chimney.
  r.fill(house.shape([](vec2 p) { return sdf::box(p, {128, 200}, {74, 9}, 3); }), rgb(170, 172, 182));
  r.fill(house.shape([](vec2 p) { return sdf::box(p, {168, 56}, {11, 22}, 2); }), rgb(190, 92, 72));
  const Sdf wall = house.shape([](vec2 p) { return sdf::box(p, {128, 134}, {64, 58}, 3); });
  r.shadow(wall, {0, house.px(4)}, house.px(4), vec4(glm::vec3(kInk), 0.3f));
  r.fill(wall, rgb(214, 216, 226));
  // A 4 x 4 board: the lower rows and the left of the next painted.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      const bool painted = row >= 2 || (row == 1 && col < 2);
      const vec2 c(83.0f + 30.0f * static_cast<float>(col), 89.0f + 30.0f * static_cast<float>(row));
      r.fill(house.shape([c](vec2 p) { return sdf::box(p, c, {13, 13}, 3); }), painted ? kRose : rgb(236, 238, 244));
    }
  r.fill(house.shape([](vec2 p) { return sdf::box(p, {128, 74}, {74, 7}, 3); }), rgb(112, 116, 140));
  // The painter: a round blue body with a dark rim on the next cell to paint.
  const Sdf painter = house.shape([](vec2 p) { return sdf::circle(p, {143, 119}, 15); });
  r.fill(painter, kInk, house.px(4.0f));
  r.fill(painter, house.paint(vertical(lighten(kViolet, 0.3f), kViolet, 104, 134)));
  return r;
}

std::optional<Raster> appIcon() { return appIconAt(256, false); }

}  // namespace

const std::vector<ArtPiece>& artPieces() {
  static const std::vector<ArtPiece> pieces = {
      {"Logo", "the game's name over brush strokes in the paint colours", logo},
      {"SettingsButton", "the round settings button with its gear", settingsButton},
      {"Ribbon", "the level-complete ribbon with folded tails", ribbon},
      {"Star", "a yellow star for the level-complete ribbon", star},
      {"Play", "a white play triangle, tinted by the image colour", play},
      {"Hand", "the pointing hand of the swipe hint", hand},
      {"Coin", "the gold coin beside the balance", coin},
      {"CashIcon", "two banknotes: the pay-out button, tinted", cashIcon},
      {"WheelIcon", "a little prize wheel: the reward-wheel button", wheelIcon},
      {"WheelSegment", "one eighth of the reward wheel's disc, tinted per segment", wheelSegment},
      {"WheelPointer", "the reward wheel's red pointer", wheelPointer},
      {"Puff", "a soft white puff: the reward's smoke, tinted", puff},
      {"ShieldIcon", "a shield with a tick: the privacy-policy button, tinted", shieldIcon},
      {"GamesIcon", "four tiles: the more-games button, tinted", gamesIcon},
      {"Home", "a little house: the level-complete screen's home button, tinted", homeIcon},
      {"Spinner", "a ring of fading dots that turns on the loading overlay", spinner},
      {"MenuHouse", "the main menu's half-painted house with the roller", menuHouse},
      {"AdvertCard", "the simulated ad network's full-screen test advert", advertCard},
      {"AdvertBanner", "the simulated ad network's test banner", advertBanner},
      {"LoadingTrack", "the loading bar's white-rimmed channel", loadingTrack},
      {"LoadingFill", "the loading bar's stroke of paint in the wall colours", loadingFill},
      {"AppIcon", "the application's icon (window, desktop menu)", appIcon},
  };
  return pieces;
}

const std::vector<ArtPiece>& iconPieces() {
  static const std::vector<ArtPiece> pieces = {
      {"coatwork-192", "the icon at 192 pixels (the web app, the desktop's icon theme)",
       [] { return std::optional<Raster>(appIconAt(192, false)); }},
      {"coatwork-512", "the icon at 512 pixels (the web app's splash screen, the icon theme)",
       [] { return std::optional<Raster>(appIconAt(512, false)); }},
      {"coatwork-maskable-512", "the web app's icon for launchers that cut their own shape",
       [] { return std::optional<Raster>(appIconAt(512, true)); }},
  };
  return pieces;
}

}  // namespace uiart
