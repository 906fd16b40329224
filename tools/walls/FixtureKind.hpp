#pragma once
// One fixture template a wall can carry, as the generator sees it.

#include <string>

namespace walls {

enum class FixtureFamily { Door, Window, Decoration };

struct FixtureKind {
  std::string path;  // "Fixtures/Window_2x2"
  std::string name;  // "Window_2x2"
  int sizeX = 1;     // footprint in columns
  int sizeY = 1;     // footprint in rows
  FixtureFamily family = FixtureFamily::Decoration;
  // The accent colour its name ends with ("Coral"), or "" for fixtures without one.
  std::string accent;

  int cells() const { return sizeX * sizeY; }
};

}  // namespace walls
