#pragma once
// The colours of the game's content, in one place: soft and bright, never a hard black, so
// that everything reads at a glance on a phone.

#include <array>
#include <glm/glm.hpp>
#include <string_view>

namespace art {

struct Accent {
  std::string_view name;  // the suffix of the fixture names that use it ("Coral")
  glm::vec4 color;
  glm::vec4 shade;  // a darker tone of the same colour, for louvres and trims
};

struct Palette {
  static constexpr glm::vec4 frame{0.97f, 0.97f, 0.96f, 1.0f};
  // Window and door frames: a warm charcoal, no hue of its own, far darker than the light
  // tiles and duller than every paint colour, so a fixture never reads as a painted or an
  // unpainted cell.
  static constexpr glm::vec4 fixtureFrame{0.33f, 0.32f, 0.36f, 1.0f};
  static constexpr glm::vec4 glass{0.62f, 0.84f, 0.97f, 1.0f};
  static constexpr glm::vec4 glassShine{1.0f, 1.0f, 1.0f, 0.55f};
  static constexpr glm::vec4 sill{0.46f, 0.45f, 0.49f, 1.0f};
  static constexpr glm::vec4 oak{0.80f, 0.54f, 0.32f, 1.0f};
  static constexpr glm::vec4 oakPanel{0.70f, 0.45f, 0.26f, 1.0f};
  static constexpr glm::vec4 walnut{0.64f, 0.41f, 0.25f, 1.0f};
  static constexpr glm::vec4 walnutPanel{0.55f, 0.34f, 0.21f, 1.0f};
  static constexpr glm::vec4 brass{0.98f, 0.80f, 0.32f, 1.0f};
  static constexpr glm::vec4 step{0.82f, 0.81f, 0.79f, 1.0f};
  static constexpr glm::vec4 slate{0.38f, 0.41f, 0.49f, 1.0f};
  static constexpr glm::vec4 lampGlow{1.0f, 0.93f, 0.62f, 1.0f};
  static constexpr glm::vec4 metal{0.80f, 0.82f, 0.85f, 1.0f};
  static constexpr glm::vec4 metalShade{0.62f, 0.65f, 0.70f, 1.0f};
  static constexpr glm::vec4 leaf{0.38f, 0.72f, 0.38f, 1.0f};
  static constexpr std::array<glm::vec4, 4> flowers = {{{1.0f, 0.56f, 0.72f, 1.0f},
                                                        {1.0f, 0.87f, 0.32f, 1.0f},
                                                        {0.99f, 0.98f, 0.97f, 1.0f},
                                                        {0.96f, 0.42f, 0.40f, 1.0f}}};

  static constexpr glm::vec4 house{0.97f, 0.95f, 0.91f, 1.0f};
  static constexpr glm::vec4 roof{0.55f, 0.59f, 0.69f, 1.0f};
  static constexpr glm::vec4 roofTrim{0.95f, 0.95f, 0.95f, 1.0f};
  static constexpr glm::vec4 base{0.80f, 0.79f, 0.77f, 1.0f};
  static constexpr glm::vec4 shadow{0.20f, 0.24f, 0.32f, 0.45f};
  static constexpr glm::vec4 brick{0.80f, 0.44f, 0.34f, 1.0f};
  static constexpr glm::vec4 brickCap{0.66f, 0.66f, 0.69f, 1.0f};
  static constexpr glm::vec4 ground{0.90f, 0.93f, 0.84f, 1.0f};
  static constexpr glm::vec4 glow{1.0f, 0.86f, 0.55f, 1.0f};
  static constexpr glm::vec4 tile{0.86f, 0.87f, 0.90f, 1.0f};
  static constexpr glm::vec4 boardSurface{0.78f, 0.79f, 0.83f, 1.0f};
  static constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
  // Swatches of the skin atlas that show no paint colour.
  static constexpr glm::vec4 neutral{0.86f, 0.87f, 0.89f, 1.0f};

  static constexpr std::array<Accent, 3> accents = {{
      {"Coral", {1.0f, 0.56f, 0.47f, 1.0f}, {0.86f, 0.42f, 0.36f, 1.0f}},
      {"Mint", {0.44f, 0.83f, 0.69f, 1.0f}, {0.31f, 0.67f, 0.55f, 1.0f}},
      {"Sunny", {1.0f, 0.80f, 0.33f, 1.0f}, {0.88f, 0.66f, 0.22f, 1.0f}},
  }};
};

}  // namespace art
