#pragma once
// Level 1's house, first wall first. The built-in configuration's level catalogue names it
// (so a downloaded catalogue can replace it), and the level catalogue's fixed table starts
// with it: both read it here.

#include <array>
#include <string>

namespace game {

inline constexpr std::array<const char*, 4> firstLevelHouse = {"Walls/4x4/1", "Walls/4x5/12", "Walls/4x4/filled/1",
                                                               "Walls/4x5/filled/2"};

// The catalogue text with level 1's house as its one entry:
// {"houses":[{"level":1,"walls":["Walls/4x4/1",...]}]}
inline std::string firstLevelCatalogueText() {
  std::string text = "{\"houses\":[{\"level\":1,\"walls\":[";
  for (std::size_t i = 0; i < firstLevelHouse.size(); ++i) {
    if (i > 0) text += ",";
    text += std::string("\"") + firstLevelHouse[i] + "\"";
  }
  return text + "]}]}";
}

}  // namespace game
