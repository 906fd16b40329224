#include "HouseArt.hpp"

#include "Palette.hpp"

namespace art {

namespace {

Node house() {
  Node n("House");
  n.component({{"type", "HouseController"}});
  n.renderer("cube", Look{Palette::house});
  return n;
}

// The assembly stretches "Scaler" to the house body (W1, H, W2); the slab inside it is thin
// in y so the roof stays a slab on every height, and overhangs the body a little.
Node flatRoof() {
  Node n("FlatRoof");
  n.component({{"type", "RoofScript"}, {"scaler", "Scaler"}});
  Node scaler("Scaler");
  scaler.part("Slab", "cube", {0.0f, 0.011f, 0.0f}, {1.03f, 0.022f, 1.03f}, Look{Palette::roof});
  scaler.part("Trim", "cube", {0.0f, 0.003f, 0.0f}, {1.045f, 0.006f, 1.045f}, Look{Palette::roofTrim});
  scaler.part("Top", "cube", {0.0f, 0.0225f, 0.0f}, {0.94f, 0.004f, 0.94f}, Look{glm::vec4(0.60f, 0.64f, 0.74f, 1.0f)});
  n.child(std::move(scaler));
  return n;
}

Node houseBase() {
  Node n("HouseBase");
  n.scaled({1.0f, 0.5f, 1.0f});
  n.renderer("cube", Look{Palette::base});
  return n;
}

Node baseShadow() {
  Node n("HouseBaseShadow");
  Look look{Palette::shadow};
  look.texture = "Textures/SoftShadow";
  look.transparent = true;
  look.lit = false;
  n.renderer("House/Meshes/UnitPlane", look);
  return n;
}

// The assembly puts the chimney's origin at the roof, up to 0.08 of the house height above it;
// the stack reaches far down into the body so it never floats.
Node chimney() {
  Node n("Chimney");
  n.part("Stack", "cube", {0.0f, -0.3f, 0.0f}, {0.4f, 2.4f, 0.4f}, Look{Palette::brick});
  n.part("Band", "cube", {0.0f, 0.62f, 0.0f}, {0.43f, 0.07f, 0.43f}, Look{glm::vec4(0.70f, 0.37f, 0.29f, 1.0f)});
  n.part("Cap", "cube", {0.0f, 0.94f, 0.0f}, {0.52f, 0.12f, 0.52f}, Look{Palette::brickCap});
  n.part("Flue", "cube", {0.0f, 1.0f, 0.0f}, {0.26f, 0.02f, 0.26f}, Look{Palette::slate});
  return n;
}

// The level flow raises "Gradient" to a local y of 5 when the level is won: a soft glowing
// band rises from the horizon all around. It faces inward, so only its far side is drawn
// wherever the camera is, and it starts just below the ground's surface.
Node ground() {
  Node n("Ground");
  n.component({{"type", "GroundController"}, {"gradient", "Gradient"}});
  // Far wider than the camera sees (3000 ahead): the ground meets the sky at the horizon and
  // never shows an edge or a corner.
  n.part("Surface", "plane", {0.0f, 0.56f, 0.0f}, {6000.0f, 1.0f, 6000.0f}, Look{Palette::ground});
  Node gradient("Gradient");
  gradient.at({0.0f, 0.5f, 0.0f});
  Look glow{Palette::glow};
  glow.texture = "Textures/GlowGradient";
  glow.transparent = true;
  glow.lit = false;
  gradient.part("Ring", "Ground/Meshes/GlowRing", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, glow);
  n.child(std::move(gradient));
  return n;
}

// A flat square turned to face out of the wall: two triangles a tile, where a thin cube
// costs twelve, and hundreds of tiles are on screen.
Node tile() {
  Node n("Tile");
  n.rotated({90.0f, 0.0f, 0.0f});
  n.scaled({0.92f, 0.92f, 1.0f});
  n.component({{"type", "TileController"}});
  n.renderer("quad", Look{Palette::tile});
  return n;
}

// The painter's own renderer is its base, tinted with the painter colour when the board
// creates it; the skin is added under it. The drops come off on their own for as long as
// the painter is shown and fall down the wall.
Node painter() {
  Node n("Painter");
  n.component({{"type", "TileController"}});
  n.component({{"type", "PainterController"}, {"paintParticles", "PaintDrops"}});
  n.renderer("Painter/Meshes/Base", Look{Palette::white});
  Node drops("PaintDrops");
  drops.at({0.0f, 0.25f, 0.0f});
  drops.component({{"type", "ParticleSystem"},
                   {"startColor", glm::vec4(1.0f)},
                   {"startSize", 0.09f},
                   {"sizeVariation", 0.35f},
                   {"endSize", 0.4f},
                   {"startSpeed", 1.1f},
                   {"speedVariation", 0.4f},
                   {"lifetime", 0.7f},
                   {"lifetimeVariation", 0.3f},
                   {"gravity", 0.22f},
                   {"drag", 0.6f},
                   {"emissionRate", 9.0f},
                   {"shape", "cone"},
                   {"angle", 40.0f},
                   {"radius", 0.22f},
                   {"looping", true},
                   {"playOnAwake", true},
                   {"maxParticles", 60},
                   {"fadeOut", true}});
  n.child(std::move(drops));
  return n;
}

}  // namespace

std::vector<Asset> HouseArt::all() {
  return {
      {"House/House", house()},         {"Roofs/FlatRoof", flatRoof()},
      {"Roofs/HouseBase", houseBase()}, {"Roofs/HouseBaseShadow", baseShadow()},
      {"Roofs/Chimney", chimney()},     {"Ground/Ground", ground()},
      {"Tiles/Tile", tile()},           {"Painter/Painter", painter()},
  };
}

}  // namespace art
