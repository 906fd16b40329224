#pragma once
// Which templates of a wall folder generated houses draw. The level catalogue picks among all
// but the last five of a folder's listing (its natural order), so adding a template to a
// folder makes the one five from the end drawable and leaves the new one undrawn; a listing
// of five or fewer leaves none. The catalogue's pick, the wall check, the wall report, the
// generator and the editor all go by this one rule.

#include <string>
#include <vector>

namespace game {

class HouseDraws {
 public:
  // The last templates of a listing that houses never draw.
  static constexpr int neverDrawn = 5;

  // The names of `listing` (in its order) that houses can draw: all but the last five.
  static std::vector<std::string> drawn(const std::vector<std::string>& listing);
  // The names as one text: "1-7" for consecutive numbers from the first to the last, else
  // the names with ", " between them; "none" for no name.
  static std::string describe(const std::vector<std::string>& names);
};

}  // namespace game
