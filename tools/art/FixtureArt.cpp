/*
 * Assembles the wall fixtures as trees of primitive meshes. Each builder starts from fixtureRoot,
 * which records the footprint in cells, then hangs named parts on that root through box, disc,
 * ball or Node::part and returns it by value. Larger pieces such as windowPane, leaf, doorCasing
 * and flowers add to a root that the caller already owns. Overlapping parts are told apart by how
 * far they stand out of the wall, so those depths have to be changed together. FixtureArt::all
 * runs the builders and pairs each tree with a path made from its root's name.
 */
#include "FixtureArt.hpp"

#include <algorithm>
#include <string>

#include "Palette.hpp"

namespace art {

namespace {

using Json = engine::Json;

Look solid(glm::vec4 c) { return Look{c}; }
// Look is lit by default, so this clears the flag to keep the colour independent of the scene's
// light; the lamp's globe uses it.
Look unlit(glm::vec4 c) {
  Look l{c};
  l.lit = false;
  return l;
}

// A box spanning [x0, x1] along the row, [z0, z1] up the wall and [y0, y1] out of it.
void box(Node& n, std::string name, float x0, float x1, float z0, float z1, float y0, float y1, const Look& look) {
  // The arguments come as x, z, y but the vectors are x, y, z, so the out-of-wall span goes into
  // the middle component. Spans become centre and full size: x from 0.2 to 0.8 gives centre 0.5
  // and size 0.6. Each pair must be in ascending order, or the size turns negative.
  n.part(std::move(name), "cube", {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f}, {x1 - x0, y1 - y0, z1 - z0},
         look);
}

// A disc standing out of the wall: a cylinder whose axis is the wall's normal.
void disc(Node& n, std::string name, float x, float z, float diameter, float y0, float y1, const Look& look) {
  // The y scale is half the depth, where box passes the full one, because the cylinder mesh is two
  // units tall at scale 1. A disc from 0 to 0.14 gets centre 0.07 and y scale 0.07.
  n.part(std::move(name), "cylinder", {x, (y0 + y1) * 0.5f, z}, {diameter, (y1 - y0) * 0.5f, diameter}, look);
}

void ball(Node& n, std::string name, glm::vec3 at, glm::vec3 size, const Look& look) {
  n.part(std::move(name), "sphere", at, size, look);
}

// sizeX and sizeY are whole cells and nothing checks them against the name or the parts, so a
// builder must keep all three in step.
Node fixtureRoot(const std::string& name, int sizeX, int sizeY) {
  Node root(name);
  root.component({{"type", "HouseObjectInfo"}, {"size_x", sizeX}, {"size_y", sizeY}});
  return root;
}

// A framed window pane in the rectangle [x0, x1] x [z0, z1], divided into panes.
void windowPane(Node& n, float x0, float x1, float z0, float z1, int panesX, int panesZ, bool sill) {
  // Width of the frame bars. The glass is inset by only half of it, so its edges end hidden inside
  // the frame. Depths rise from glass 0.07 through dividers 0.1 and frame 0.13 to sill 0.22, which
  // keeps each front face clear of the one behind.
  const float t = 0.09f;
  box(n, "Glass", x0 + t * 0.5f, x1 - t * 0.5f, z0 + t * 0.5f, z1 - t * 0.5f, 0.0f, 0.07f, solid(Palette::glass));
  box(n, "FrameLeft", x0, x0 + t, z0, z1, 0.0f, 0.13f, solid(Palette::fixtureFrame));
  box(n, "FrameRight", x1 - t, x1, z0, z1, 0.0f, 0.13f, solid(Palette::fixtureFrame));
  box(n, "FrameTop", x0 + t, x1 - t, z1 - t, z1, 0.0f, 0.13f, solid(Palette::fixtureFrame));
  box(n, "FrameBottom", x0 + t, x1 - t, z0, z0 + t, 0.0f, 0.13f, solid(Palette::fixtureFrame));
  // Starting at 1 places dividers only between panes, so a count of 1 adds none. The counts must
  // be at least 1, since the glint below divides by them. Positions split the outer rectangle, not
  // the visible glass: from 0.12 to 2.88 with three panes, the bars centre on 1.04 and 1.96.
  for (int i = 1; i < panesX; ++i) {
    const float x = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(panesX);
    box(n, "Mullion" + std::to_string(i), x - 0.025f, x + 0.025f, z0 + t, z1 - t, 0.0f, 0.1f,
        solid(Palette::fixtureFrame));
  }
  for (int j = 1; j < panesZ; ++j) {
    const float z = z0 + (z1 - z0) * static_cast<float>(j) / static_cast<float>(panesZ);
    box(n, "Transom" + std::to_string(j), x0 + t, x1 - t, z - 0.025f, z + 0.025f, 0.0f, 0.1f,
        solid(Palette::fixtureFrame));
  }
  // A diagonal glint in the upper left pane makes the blue read as glass.
  const float paneW = (x1 - x0) / static_cast<float>(panesX), paneH = (z1 - z0) / static_cast<float>(panesZ);
  Look shine{Palette::glassShine};
  shine.transparent = true;
  shine.lit = false;
  // The glint fills depths 0.07 to 0.08, on the glass but behind the dividers. Sizing it by the
  // shorter pane side keeps it inside narrow panes: turned 45 degrees, a length of 0.55 of that
  // side reaches only about 0.2 of it each way from the centre.
  n.part("Shine", "cube", {x0 + paneW * 0.42f, 0.075f, z1 - paneH * 0.42f},
         {0.05f, 0.01f, std::min(paneW, paneH) * 0.55f}, shine, {0.0f, 45.0f, 0.0f});
  if (sill) box(n, "Sill", x0 - 0.04f, x1 + 0.04f, z0 - 0.08f, z0 + 0.02f, 0.0f, 0.22f, solid(Palette::sill));
}

Node window(const std::string& name, int w, int h, int panesX, int panesZ) {
  Node n = fixtureRoot(name, w, h);
  // The sill sticks out 0.04 beyond the pane on both sides and hangs 0.08 below it, so these
  // margins and the 0.2 bottom leave room for it within the footprint: on a one-column window it
  // starts at x 0.09 and z 0.12.
  const float mx = w == 1 ? 0.13f : 0.12f;
  windowPane(n, mx, static_cast<float>(w) - mx, 0.2f, static_cast<float>(h) - 0.12f, panesX, panesZ, true);
  return n;
}

Node roundWindow() {
  Node n = fixtureRoot("Window_Round_1x1", 1, 1);
  // Concentric discs all start at the wall, so the smaller one must stand further out to be seen:
  // the frame ends at 0.13, the glass at 0.14 and the bars at 0.16. The glint lies between glass
  // and bars, at 0.145 to 0.155.
  disc(n, "Frame", 0.5f, 0.5f, 0.8f, 0.0f, 0.13f, solid(Palette::fixtureFrame));
  disc(n, "Glass", 0.5f, 0.5f, 0.6f, 0.0f, 0.14f, solid(Palette::glass));
  box(n, "Mullion", 0.475f, 0.525f, 0.2f, 0.8f, 0.0f, 0.16f, solid(Palette::fixtureFrame));
  box(n, "Transom", 0.2f, 0.8f, 0.475f, 0.525f, 0.0f, 0.16f, solid(Palette::fixtureFrame));
  Look shine{Palette::glassShine};
  shine.transparent = true;
  shine.lit = false;
  n.part("Shine", "cube", {0.37f, 0.15f, 0.63f}, {0.045f, 0.01f, 0.16f}, shine, {0.0f, 45.0f, 0.0f});
  return n;
}

Node archWindow() {
  Node n = fixtureRoot("Window_Arch_2x3", 2, 3);
  windowPane(n, 0.2f, 1.8f, 0.2f, 2.05f, 2, 2, true);
  // HalfDisc grows from y = 0 instead of being centred, hence the zero y position with the full
  // depth as scale. Its radius of 0.8 about x = 1 matches the pane's 0.2 to 1.8 width, and its
  // base at 2.0 sinks into the pane's top bar, which ends at 2.05, so no gap shows. The top
  // reaches 2.8 of the 3 rows.
  n.part("ArchFrame", "Fixtures/Meshes/HalfDisc", {1.0f, 0.0f, 2.0f}, {0.8f, 0.13f, 0.8f},
         solid(Palette::fixtureFrame));
  n.part("ArchGlass", "Fixtures/Meshes/HalfDisc", {1.0f, 0.0f, 2.05f}, {0.68f, 0.14f, 0.68f}, solid(Palette::glass));
  box(n, "ArchMullion", 0.975f, 1.025f, 2.05f, 2.7f, 0.0f, 0.15f, solid(Palette::fixtureFrame));
  return n;
}

Node shutterWindow(const Accent& a) {
  Node n = fixtureRoot(std::string("Window_Shutters_3x2_") + std::string(a.name), 3, 2);
  windowPane(n, 1.06f, 1.94f, 0.2f, 1.88f, 1, 2, true);
  for (int side = 0; side < 2; ++side) {
    // The right shutter mirrors the left about x = 1.5: 3 - 0.96 = 2.04 and 3 - 0.2 = 2.8. The gap
    // of 0.1 to the pane leaves space for the sill's 0.04 overhang.
    const float x0 = side == 0 ? 0.2f : 2.04f, x1 = side == 0 ? 0.96f : 2.8f;
    const std::string s = side == 0 ? "Left" : "Right";
    box(n, "Shutter" + s, x0, x1, 0.22f, 1.86f, 0.0f, 0.07f, solid(a.color));
    for (int k = 0; k < 6; ++k) {
      // Six louvres centre on 0.36 to 1.71, inside the shutter's 0.22 to 1.86, and start at its
      // front face, 0.07.
      const float z = 0.36f + 0.27f * static_cast<float>(k);
      box(n, "Louvre" + s + std::to_string(k), x0 + 0.08f, x1 - 0.08f, z - 0.04f, z + 0.04f, 0.07f, 0.1f,
          solid(a.shade));
    }
  }
  return n;
}

void flowers(Node& n, float x0, float x1, float z, int count, int colourShift) {
  for (int i = 0; i < count; ++i) {
    // The half step puts each flower in the middle of its slot, away from the ends of the box:
    // five flowers over 0.2 to 1.8 stand at 0.36, 0.68, 1.0, 1.32 and 1.64.
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    const float x = x0 + (x1 - x0) * t;
    ball(n, "Leaf" + std::to_string(i), {x + 0.05f, 0.12f, z - 0.02f}, {0.22f, 0.16f, 0.2f}, solid(Palette::leaf));
    // The modulo cycles through the palette, so count may exceed the number of colours, and
    // colourShift picks the first one. With four colours and a shift of 1, flower 3 wraps round to
    // colour 0.
    const glm::vec4 c = Palette::flowers[static_cast<std::size_t>(i + colourShift) % Palette::flowers.size()];
    ball(n, "Flower" + std::to_string(i), {x, 0.2f, z + 0.06f + 0.04f * static_cast<float>(i % 2)},
         {0.19f, 0.14f, 0.19f}, solid(c));
  }
}

Node flowerBoxWindow(const Accent& a, int shift) {
  Node n = fixtureRoot(std::string("Window_Box_2x2_") + std::string(a.name), 2, 2);
  // The pane starts at 0.72 and has no sill because the box and its flowers take the space below.
  // The flowers' base height of 0.58 sinks the leaves slightly behind the trim, whose top is at
  // 0.52.
  windowPane(n, 0.16f, 1.84f, 0.72f, 1.88f, 2, 1, false);
  box(n, "Box", 0.1f, 1.9f, 0.1f, 0.5f, 0.0f, 0.26f, solid(a.color));
  box(n, "BoxTrim", 0.06f, 1.94f, 0.44f, 0.52f, 0.0f, 0.28f, solid(a.shade));
  flowers(n, 0.2f, 1.8f, 0.58f, 5, shift);
  return n;
}

Node awningWindow(const Accent& a) {
  Node n = fixtureRoot(std::string("Window_Awning_2x2_") + std::string(a.name), 2, 2);
  windowPane(n, 0.2f, 1.8f, 0.22f, 1.34f, 2, 1, true);
  // Stripes slope from the wall at the top down and out; 38 degrees about x tilts a slab
  // that runs up the wall so its lower edge comes 0.3 out, and its upper edge meets the wall.
  const int stripes = 5;
  // Five stripes of 0.36 fill 0.1 to 1.9. The odd count gives both outer stripes the accent
  // colour. Their lower edges end near z 1.55, just behind the valance's top at 1.56, so moving or
  // tilting the stripes means moving the valance too.
  for (int i = 0; i < stripes; ++i) {
    const float w = 1.8f / static_cast<float>(stripes);
    const float x = 0.1f + w * (static_cast<float>(i) + 0.5f);
    n.part("Stripe" + std::to_string(i), "cube", {x, 0.15f, 1.72f}, {w, 0.04f, 0.44f},
           solid(i % 2 == 0 ? a.color : Palette::frame), {38.0f, 0.0f, 0.0f});
  }
  box(n, "Valance", 0.1f, 1.9f, 1.44f, 1.56f, 0.26f, 0.3f, solid(a.shade));
  return n;
}

// A door leaf in [x0, x1] from the step up to `top`, with two raised panels (the upper one
// glazed when `glazed`) and a knob on `knobSide` (+1 right, -1 left).
void leaf(Node& n, const std::string& id, float x0, float x1, float top, glm::vec4 wood, glm::vec4 panel, bool glazed,
          float knobSide) {
  // The id suffix keeps part names distinct when a door has two leaves. The leaf begins at 0.07,
  // the top of the step that doorCasing adds.
  box(n, "Leaf" + id, x0, x1, 0.07f, top, 0.0f, 0.09f, solid(wood));
  const float px0 = x0 + 0.1f, px1 = x1 - 0.1f;
  // Height of the band between the two panels, which also carries the knob. For a top of 1.8 it is
  // about 0.90, so the lower panel ends near 0.82 and the upper one starts near 0.96.
  const float mid = 0.07f + (top - 0.07f) * 0.48f;
  box(n, "PanelLow" + id, px0, px1, 0.2f, mid - 0.08f, 0.09f, 0.115f, solid(panel));
  if (glazed) {
    box(n, "Pane" + id, px0, px1, mid + 0.06f, top - 0.14f, 0.09f, 0.11f, solid(Palette::glass));
    box(n, "PaneBar" + id, (px0 + px1) * 0.5f - 0.02f, (px0 + px1) * 0.5f + 0.02f, mid + 0.06f, top - 0.14f, 0.09f,
        0.125f, solid(Palette::fixtureFrame));
  } else {
    box(n, "PanelHigh" + id, px0, px1, mid + 0.06f, top - 0.14f, 0.09f, 0.115f, solid(panel));
  }
  const float kx = knobSide > 0 ? x1 - 0.11f : x0 + 0.11f;
  ball(n, "Knob" + id, {kx, 0.13f, mid}, {0.09f, 0.09f, 0.09f}, solid(Palette::brass));
}

void doorCasing(Node& n, float x0, float x1, float top) {
  // The side pieces stand on the step and run past the top by 0.08, and the top piece fits between
  // them, so the corners meet without overlapping.
  box(n, "CasingLeft", x0 - 0.08f, x0, 0.07f, top + 0.08f, 0.0f, 0.14f, solid(Palette::fixtureFrame));
  box(n, "CasingRight", x1, x1 + 0.08f, 0.07f, top + 0.08f, 0.0f, 0.14f, solid(Palette::fixtureFrame));
  box(n, "CasingTop", x0, x1, top, top + 0.08f, 0.0f, 0.14f, solid(Palette::fixtureFrame));
  box(n, "Step", x0 - 0.1f, x1 + 0.1f, 0.0f, 0.07f, 0.0f, 0.26f, solid(Palette::step));
}

Node door(const std::string& name, int w, int h, glm::vec4 wood, glm::vec4 panel, bool glazed, bool fanlight) {
  Node n = fixtureRoot(name, w, h);
  const float x0 = w == 1 ? 0.14f : 0.2f, x1 = static_cast<float>(w) - x0;
  // Expects h of at least 2, since the leaves are 1.8 or 2.0 tall. With three rows, the cell above
  // the door holds the fanlight or a small pane.
  const float top = h == 2 ? 1.8f : 2.0f;
  if (w == 1) {
    leaf(n, "", x0, x1, top, wood, panel, glazed, 1.0f);
  } else {
    const float mid = static_cast<float>(w) * 0.5f;
    // The leaves leave a gap of 0.02 at the centre, and the opposite knob sides bring both knobs
    // next to it.
    leaf(n, "Left", x0, mid - 0.01f, top, wood, panel, glazed, 1.0f);
    leaf(n, "Right", mid + 0.01f, x1, top, wood, panel, glazed, -1.0f);
  }
  doorCasing(n, x0, x1, top);
  if (h >= 3) {
    if (fanlight) {
      // The arch spans the doorway, so its height grows with the width and has to fit the rows
      // above. For the 2x3 door r is 0.8, and the frame tops out at 2.08 + 0.86 = 2.94, just under
      // 3. On two-row doors the fanlight flag has no effect.
      const float r = (x1 - x0) * 0.5f;
      const float cx = static_cast<float>(w) * 0.5f;
      n.part("FanFrame", "Fixtures/Meshes/HalfDisc", {cx, 0.0f, top + 0.08f}, {r + 0.06f, 0.13f, r + 0.06f},
             solid(Palette::fixtureFrame));
      n.part("FanGlass", "Fixtures/Meshes/HalfDisc", {cx, 0.0f, top + 0.1f}, {r - 0.04f, 0.14f, r - 0.04f},
             solid(Palette::glass));
    } else {
      windowPane(n, x0, x1, top + 0.12f, static_cast<float>(h) - 0.12f, 1, 1, false);
    }
  }
  return n;
}

Node lamp() {
  Node n = fixtureRoot("Lamp_1x1", 1, 1);
  box(n, "Plate", 0.4f, 0.6f, 0.3f, 0.78f, 0.0f, 0.04f, solid(Palette::slate));
  box(n, "Arm", 0.47f, 0.53f, 0.6f, 0.68f, 0.04f, 0.16f, solid(Palette::slate));
  ball(n, "Globe", {0.5f, 0.16f, 0.48f}, {0.26f, 0.26f, 0.26f}, unlit(Palette::lampGlow));
  // The quarter turn about x swings the cone's axis from out of the wall to up the wall, so the
  // middle size, 0.16, becomes its height scale.
  n.part("Hood", "cone", {0.5f, 0.16f, 0.58f}, {0.28f, 0.16f, 0.28f}, solid(Palette::slate), {90.0f, 0.0f, 0.0f});
  ball(n, "Finial", {0.5f, 0.16f, 0.33f}, {0.07f, 0.07f, 0.07f}, solid(Palette::slate));
  return n;
}

Node vent() {
  Node n = fixtureRoot("Vent_1x1", 1, 1);
  disc(n, "Rim", 0.5f, 0.5f, 0.78f, 0.0f, 0.04f, solid(Palette::metalShade));
  disc(n, "Plate", 0.5f, 0.5f, 0.68f, 0.0f, 0.07f, solid(Palette::metal));
  for (int k = 0; k < 4; ++k) {
    const float z = 0.32f + 0.12f * static_cast<float>(k);
    // The top and bottom slats are shorter to follow the curve of the round plate.
    const float half = k == 0 || k == 3 ? 0.19f : 0.25f;
    box(n, "Slat" + std::to_string(k), 0.5f - half, 0.5f + half, z - 0.035f, z + 0.035f, 0.07f, 0.1f,
        solid(Palette::metalShade));
  }
  return n;
}

Node clock(const Accent& a) {
  Node n = fixtureRoot(std::string("Clock_1x1_") + std::string(a.name), 1, 1);
  disc(n, "Rim", 0.5f, 0.5f, 0.8f, 0.0f, 0.08f, solid(a.color));
  disc(n, "Face", 0.5f, 0.5f, 0.64f, 0.0f, 0.09f, solid(Palette::frame));
  for (int k = 0; k < 4; ++k) {
    // k runs clockwise from the top: 0 is twelve, 1 is three, 2 is six and 3 is nine o'clock.
    const float dx = k == 1 ? 0.24f : k == 3 ? -0.24f : 0.0f, dz = k == 0 ? 0.24f : k == 2 ? -0.24f : 0.0f;
    box(n, "Tick" + std::to_string(k), 0.5f + dx - 0.025f, 0.5f + dx + 0.025f, 0.5f + dz - 0.025f, 0.5f + dz + 0.025f,
        0.09f, 0.1f, solid(Palette::slate));
  }
  box(n, "MinuteHand", 0.48f, 0.52f, 0.5f, 0.76f, 0.09f, 0.11f, solid(Palette::slate));
  // Turning -30 degrees about y lifts the right end, so the hand points towards two o'clock. It
  // turns about its own centre, not the hub, so a new angle needs a new position as well.
  n.part("HourHand", "cube", {0.57f, 0.105f, 0.5f}, {0.16f, 0.02f, 0.045f}, solid(Palette::slate),
         {0.0f, -30.0f, 0.0f});
  disc(n, "Hub", 0.5f, 0.5f, 0.08f, 0.09f, 0.12f, solid(a.shade));
  return n;
}

Node airCon() {
  Node n = fixtureRoot("AirCon_1x1", 1, 1);
  box(n, "Case", 0.08f, 0.92f, 0.18f, 0.82f, 0.0f, 0.26f, solid(Palette::metal));
  // The grille and its hub start inside the case and end 0.01 and 0.02 in front of its face at
  // 0.26, so only those thin fronts show.
  disc(n, "Grille", 0.36f, 0.5f, 0.44f, 0.2f, 0.27f, solid(Palette::metalShade));
  disc(n, "Hub", 0.36f, 0.5f, 0.1f, 0.2f, 0.28f, solid(Palette::metal));
  for (int k = 0; k < 3; ++k) {
    const float z = 0.36f + 0.14f * static_cast<float>(k);
    box(n, "Slot" + std::to_string(k), 0.66f, 0.84f, z - 0.03f, z + 0.03f, 0.26f, 0.27f, solid(Palette::metalShade));
  }
  box(n, "Bracket", 0.14f, 0.86f, 0.12f, 0.18f, 0.0f, 0.22f, solid(Palette::metalShade));
  return n;
}

Node birdhouse(const Accent& a) {
  Node n = fixtureRoot(std::string("Birdhouse_1x1_") + std::string(a.name), 1, 1);
  box(n, "Body", 0.26f, 0.74f, 0.12f, 0.6f, 0.0f, 0.24f, solid(a.color));
  // The wedge's ridge points along its +y; a quarter turn about x points it up the wall.
  n.part("Roof", "Meshes/Wedge", {0.5f, 0.14f, 0.58f}, {0.7f, 0.64f, 0.28f}, solid(Palette::frame),
         {90.0f, 0.0f, 0.0f});
  // Ends 0.01 in front of the body so that the dark disc reads as an opening; the perch likewise
  // starts inside the body and pokes out to 0.3.
  disc(n, "Hole", 0.5f, 0.4f, 0.15f, 0.0f, 0.25f, solid(Palette::slate));
  box(n, "Perch", 0.47f, 0.53f, 0.24f, 0.29f, 0.2f, 0.3f, solid(Palette::oak));
  return n;
}

Node flowerBox(const Accent& a, int shift) {
  Node n = fixtureRoot(std::string("FlowerBox_2x1_") + std::string(a.name), 2, 1);
  box(n, "Box", 0.1f, 1.9f, 0.1f, 0.48f, 0.0f, 0.26f, solid(a.color));
  box(n, "Trim", 0.06f, 1.94f, 0.42f, 0.5f, 0.0f, 0.28f, solid(a.shade));
  flowers(n, 0.18f, 1.82f, 0.56f, 6, shift);
  return n;
}

Node ivy() {
  Node n = fixtureRoot("Ivy_1x2", 1, 2);
  box(n, "Stem", 0.47f, 0.53f, 0.08f, 1.86f, 0.0f, 0.04f, solid(Palette::oakPanel));
  // Each pair is x and height up the wall. The leaves alternate between the two sides of the stem,
  // and the index i both names them and alternates their greens.
  const float spots[][2] = {{0.3f, 0.3f},   {0.66f, 0.5f}, {0.34f, 0.78f}, {0.7f, 1.02f},
                            {0.32f, 1.26f}, {0.64f, 1.5f}, {0.42f, 1.76f}};
  int i = 0;
  for (const auto& s : spots) {
    ball(n, "Leaf" + std::to_string(i), {s[0], 0.07f, s[1]}, {0.3f, 0.12f, 0.24f},
         solid(i % 2 == 0 ? Palette::leaf : glm::vec4(0.46f, 0.78f, 0.42f, 1.0f)));
    ++i;
  }
  return n;
}

}  // namespace

std::vector<Asset> FixtureArt::all() {
  std::vector<Asset> out;
  auto add = [&](Node n) {
    // The path has to be built before the node is moved from on the next line.
    const std::string path = "Fixtures/" + n.name();
    out.push_back({path, std::move(n)});
  };
  add(window("Window_1x1", 1, 1, 2, 2));
  add(window("Window_1x2", 1, 2, 1, 2));
  add(window("Window_2x1", 2, 1, 2, 1));
  add(window("Window_2x2", 2, 2, 2, 2));
  add(window("Window_2x3", 2, 3, 2, 3));
  add(window("Window_3x2", 3, 2, 3, 2));
  add(roundWindow());
  add(archWindow());
  int shift = 0;
  for (const auto& a : Palette::accents) {
    add(shutterWindow(a));
    // The shift gives each accent's flowers a different first colour, and the separate flower box
    // starts one colour further on than the window box of the same accent.
    add(flowerBoxWindow(a, shift));
    add(awningWindow(a));
    add(clock(a));
    add(birdhouse(a));
    add(flowerBox(a, shift + 1));
    ++shift;
  }
  add(door("Door_1x2", 1, 2, Palette::oak, Palette::oakPanel, false, false));
  add(door("Door_1x2_Glass", 1, 2, Palette::walnut, Palette::walnutPanel, true, false));
  add(door("Door_2x2", 2, 2, Palette::oak, Palette::oakPanel, false, false));
  add(door("Door_1x3", 1, 3, Palette::walnut, Palette::walnutPanel, false, false));
  add(door("Door_2x3", 2, 3, Palette::walnut, Palette::walnutPanel, true, true));
  add(lamp());
  add(vent());
  add(airCon());
  add(ivy());
  return out;
}

}  // namespace art
