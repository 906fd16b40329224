/*
 * Sets up the engine on the chosen assets and takes it down in order: preferences close first,
 * then the runtime goes, and the temporary folder is deleted last.
 */
#include "ToolSession.hpp"

#include <cstdlib>
#include <string>

#include "engine/core/Resources.hpp"
#include "engine/platform/Prefs.hpp"
#include "game/scenes/GameComponents.hpp"

namespace walls {

ToolSession::ToolSession(const std::filesystem::path& assets) {
  engine::Resources::setRoot(assets);
  runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true});
  game::registerGameComponents();
  std::string pattern = (std::filesystem::temp_directory_path() / "coatwork-walls-XXXXXX").string();
  // mkdtemp fills in the X's in place; if it fails, temp_ stays empty and the destructor deletes
  // nothing.
  if (mkdtemp(pattern.data())) temp_ = pattern;
  engine::Prefs::open((temp_.empty() ? std::filesystem::temp_directory_path() : temp_) / "prefs.db");
}

ToolSession::~ToolSession() {
  engine::Prefs::close();
  runtime_.reset();
  std::error_code ec;
  if (!temp_.empty()) std::filesystem::remove_all(temp_, ec);
}

}  // namespace walls
