#pragma once
// The publisher's check of a configuration document, before it goes on the server. It reads
// the text with the kit's own reader (RemoteConfigManager::read) and then says, each at its
// JSON path (a JSON pointer; inside the two catalogue texts, the pointer into the text after
// a "#"):
//   - a document the kit would ignore as a whole, and why;
//   - keys the kit does not know (it ignores them);
//   - values of the wrong type (the kit keeps the field's default, or skips the element);
//   - values outside a getter's range, and the value the game uses instead;
//   - level-catalogue and banned-wall entries that name no shipped wall, and catalogue
//     entries without four walls (the game passes them over).
// The walls are looked up in the resource store (Resources::root()).

#include <string>
#include <string_view>
#include <vector>

namespace configtool {

struct Finding {
  std::string path;  // "" for the document as a whole
  std::string message;
};

class ConfigCheck {
 public:
  static std::vector<Finding> check(std::string_view text);
};

}  // namespace configtool
