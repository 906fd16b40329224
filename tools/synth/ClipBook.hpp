#pragma once

#include "Clip.hpp"

#include <functional>
#include <string>
#include <vector>

namespace synth {

// The game's sound effects, by the names the game asks for them. Every
// recipe seeds its own noise from its name, so changing one clip never
// changes another, and a run always writes the same bytes.
struct ClipRecipe {
  std::string name;
  std::string description;
  std::function<Clip()> make;
};

const std::vector<ClipRecipe>& clipBook();

}  // namespace synth
