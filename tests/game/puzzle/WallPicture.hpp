#pragma once
// A wall for a test, drawn top row first: '#' blocked, '.' free, 'P' the painter's start. A
// picture that is not a wall with a start throws, naming what is wrong.

#include <stdexcept>
#include <string_view>
#include <vector>

#include "game/puzzle/GridLayout.hpp"

namespace game::testwalls {

struct Wall {
  GridLayout layout;
  GridCell start;
};

inline Wall wallOf(const std::vector<std::string_view>& rows) {
  const ParsedGrid parsed = parseGrid(rows);
  if (!parsed.layout || !parsed.painter)
    throw std::invalid_argument("test wall: " + (parsed.error.empty() ? std::string("no painter") : parsed.error));
  return {*parsed.layout, *parsed.painter};
}

}  // namespace game::testwalls
