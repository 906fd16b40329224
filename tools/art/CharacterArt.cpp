#include "CharacterArt.hpp"

#include <string>

#include "Palette.hpp"

namespace art {

namespace {

using Json = engine::Json;

constexpr const char* atlas = "Textures/CharacterAtlas";

Look tinted() {
  Look l{Palette::white};
  l.texture = atlas;
  l.textureScale = glm::vec2(0.25f);
  return l;
}

Look solid(glm::vec4 c) { return Look{c}; }

Look seeThrough(glm::vec4 c, bool lit) {
  Look l{c};
  l.transparent = true;
  l.lit = lit;
  return l;
}

Node skinRoot(const std::string& name, const std::vector<std::string>& tintedParts) {
  Node n(name);
  n.component({{"type", "CharacterColorController"}, {"materials", tintedParts}});
  n.component({{"type", "CharacterController"}, {"rotator", "Body"}});
  // A soft dark halo on the wall around the painter: it takes the paint colour, and so would
  // vanish on its own colour; the halo, as big as its cell, keeps it apart from any paint.
  Look halo = seeThrough(glm::vec4(0.12f, 0.09f, 0.3f, 0.8f), false);
  halo.texture = "Textures/PainterHalo";
  n.part("ContactShadow", "quad", {0.0f, 0.0f, -0.02f}, {0.96f, 0.96f, 1.0f}, halo);
  return n;
}

// Two friendly eyes looking out at the player, on a surface at depth `z`.
void eyes(Node& n, float cx, float y, float z, float spacing, float size) {
  for (int side = 0; side < 2; ++side) {
    const float x = cx + (side == 0 ? -spacing * 0.5f : spacing * 0.5f);
    const std::string s = side == 0 ? "Left" : "Right";
    n.part("Eye" + s, "sphere", {x, y, z}, {size, size, size * 0.6f}, solid(Palette::white));
    n.part("Pupil" + s, "sphere", {x, y - size * 0.08f, z - size * 0.25f}, {size * 0.5f, size * 0.55f, size * 0.3f},
           solid(Palette::slate));
  }
}

// A metal bucket full of paint, tipped towards the camera so the paint shows, with a drip
// running down its front and the handle leaning back against the wall.
Node bucket() {
  Node n = skinRoot("Character_Bucked", {"Body/Paint", "Body/DripLong", "Body/DripShort"});
  Node body("Body");
  body.at({0.0f, -0.04f, -0.3f}).rotated({-22.0f, 0.0f, 0.0f});
  body.part("Tub", "Characters/Meshes/Bucket", {0.0f, -0.26f, 0.0f}, {1.0f, 1.0f, 1.0f}, solid(Palette::metal));
  body.part("Paint", "cylinder", {0.0f, 0.18f, 0.0f}, {0.5f, 0.01f, 0.5f}, tinted());
  body.part("DripLong", "sphere", {0.07f, 0.12f, -0.262f}, {0.09f, 0.22f, 0.05f}, tinted());
  body.part("DripShort", "sphere", {-0.1f, 0.17f, -0.266f}, {0.08f, 0.13f, 0.05f}, tinted());
  eyes(body, 0.0f, -0.09f, -0.24f, 0.2f, 0.12f);
  body.part("Handle", "Characters/Meshes/Handle", {0.0f, 0.2f, 0.0f}, {1.0f, 1.0f, 1.0f}, solid(Palette::metalShade),
            {40.0f, 0.0f, 0.0f});
  body.part("HubLeft", "sphere", {-0.285f, 0.2f, 0.0f}, {0.06f, 0.06f, 0.06f}, solid(Palette::metalShade));
  body.part("HubRight", "sphere", {0.285f, 0.2f, 0.0f}, {0.06f, 0.06f, 0.06f}, solid(Palette::metalShade));
  n.child(std::move(body));
  return n;
}

// A soft block soaked in paint, with a green scrubbing layer on top, pores and two soap
// bubbles.
Node sponge() {
  Node n = skinRoot("Character_Sponge", {"Body"});
  Node body("Body");
  body.at({0.0f, -0.04f, -0.2f});
  body.renderer("Characters/Meshes/Sponge", tinted());
  n.child(std::move(body));
  Node details("Details");
  details.at({0.0f, -0.04f, -0.2f});
  details.part("Scrub", "Characters/Meshes/Scrub", {0.0f, 0.28f, 0.0f}, {1.0f, 1.0f, 1.0f},
               solid(glm::vec4(0.40f, 0.74f, 0.47f, 1.0f)));
  const float pores[][3] = {{-0.3f, -0.14f, 0.07f}, {-0.16f, 0.12f, 0.05f},  {0.26f, -0.16f, 0.06f},
                            {0.3f, 0.1f, 0.05f},    {-0.02f, -0.18f, 0.05f}, {0.12f, 0.16f, 0.04f}};
  int i = 0;
  for (const auto& p : pores) {
    details.part("Pore" + std::to_string(i++), "sphere", {p[0], p[1], -0.2f}, {p[2], p[2], p[2] * 0.5f},
                 seeThrough(glm::vec4(0.2f, 0.22f, 0.32f, 0.3f), true));
  }
  eyes(details, 0.0f, 0.0f, -0.205f, 0.22f, 0.13f);
  details.part("BubbleBig", "sphere", {0.3f, 0.36f, -0.12f}, {0.16f, 0.16f, 0.16f},
               seeThrough(glm::vec4(1.0f, 1.0f, 1.0f, 0.5f), true));
  details.part("BubbleSmall", "sphere", {0.42f, 0.24f, -0.2f}, {0.09f, 0.09f, 0.09f},
               seeThrough(glm::vec4(1.0f, 1.0f, 1.0f, 0.5f), true));
  n.child(std::move(details));
  return n;
}

// A paint roller at rest travelling right (+x): the drum leads, the frame and the wooden grip
// trail to the left and out towards the camera. The painter turns it to face its slide.
Node roller() {
  Node n = skinRoot("Character_Roller", {"Body/Drum"});
  Node body("Body");
  body.part("Drum", "cylinder", {0.16f, 0.0f, -0.16f}, {0.32f, 0.33f, 0.32f}, tinted());
  body.part("CapTop", "cylinder", {0.16f, 0.335f, -0.16f}, {0.2f, 0.012f, 0.2f}, solid(Palette::metalShade));
  body.part("CapBottom", "cylinder", {0.16f, -0.335f, -0.16f}, {0.2f, 0.012f, 0.2f}, solid(Palette::metalShade));
  body.part("FrameUp", "cube", {0.16f, 0.385f, -0.16f}, {0.04f, 0.08f, 0.04f}, solid(Palette::metal));
  body.part("FrameAcross", "cube", {0.04f, 0.425f, -0.16f}, {0.28f, 0.04f, 0.04f}, solid(Palette::metal));
  body.part("Joint", "sphere", {-0.1f, 0.42f, -0.16f}, {0.06f, 0.06f, 0.06f}, solid(Palette::metal));
  body.part("FrameDown", "cube", {-0.105f, 0.39f, -0.165f}, {0.04f, 0.07f, 0.04f}, solid(Palette::metal));
  body.part("Grip", "cylinder", {-0.2f, 0.22f, -0.2f}, {0.11f, 0.18f, 0.11f}, solid(Palette::oak),
            {12.0f, 0.0f, -30.0f});
  body.part("GripEnd", "sphere", {-0.29f, 0.065f, -0.235f}, {0.1f, 0.1f, 0.1f}, solid(Palette::oakPanel));
  eyes(body, 0.16f, 0.1f, -0.3f, 0.14f, 0.1f);
  n.child(std::move(body));
  return n;
}

// A shiny ball in the paint colour with a white band and a highlight.
Node ball() {
  Node n = skinRoot("Character_Ball", {"Body/Ball"});
  Node body("Body");
  body.at({0.0f, 0.0f, -0.36f});
  body.part("Ball", "sphere", {0.0f, 0.0f, 0.0f}, {0.72f, 0.72f, 0.72f}, tinted());
  body.part("Band", "cylinder", {0.0f, 0.0f, 0.0f}, {0.734f, 0.05f, 0.734f}, solid(Palette::white),
            {-25.0f, 0.0f, 28.0f});
  eyes(body, 0.0f, 0.08f, -0.33f, 0.2f, 0.12f);
  body.part("Shine", "sphere", {-0.15f, 0.17f, -0.27f}, {0.1f, 0.1f, 0.04f},
            seeThrough(glm::vec4(1.0f, 1.0f, 1.0f, 0.75f), false));
  n.child(std::move(body));
  return n;
}

}  // namespace

std::vector<Asset> CharacterArt::all() {
  return {
      {"Characters/Character_Bucked", bucket()},
      {"Characters/Character_Sponge", sponge()},
      {"Characters/Character_Roller", roller()},
      {"Characters/Character_Ball", ball()},
  };
}

}  // namespace art
