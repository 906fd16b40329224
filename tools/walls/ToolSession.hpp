#pragma once
// What every subcommand of the wall tool needs: the resource store on the chosen assets
// folder, a headless runtime with the game's component types, and a preference store of its
// own in a temporary folder (building a board reads the level number; the player's data
// folder is never touched).

#include <filesystem>
#include <memory>

#include "engine/core/Runtime.hpp"

namespace walls {

class ToolSession {
 public:
  explicit ToolSession(const std::filesystem::path& assets);
  ~ToolSession();
  ToolSession(const ToolSession&) = delete;
  ToolSession& operator=(const ToolSession&) = delete;

  // Ends the frame: objects destroyed since the last one are gone.
  void flush() { runtime_->step(1); }

 private:
  std::unique_ptr<engine::Runtime> runtime_;
  std::filesystem::path temp_;
};

}  // namespace walls
