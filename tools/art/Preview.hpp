#pragma once
// A developer's look at the drawn content without the game around it: renders the four
// skins (each on a real painter made by the game's own PainterController, in several paint
// colours, one roller turned to travel up) or every fixture on a wall, offscreen, to a PNG.

#include <filesystem>
#include <string>

namespace art {

class Preview {
 public:
  // `what` is "skins", "skins-close" or "fixtures". Returns the process exit code.
  static int render(const std::filesystem::path& assets, const std::string& what, const std::string& out);
};

}  // namespace art
