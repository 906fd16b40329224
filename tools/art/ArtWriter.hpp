#pragma once
// Writes generated content under an assets folder. Templates go through the engine's own
// loader first (so a part the game would reject is never written), are instantiated and
// written back with Prefab::serialize, and are stored in the one text form of PrefabText, so
// a rebuild that changes nothing rewrites nothing.

#include <filesystem>
#include <string>

#include "FixtureArt.hpp"
#include "TextureArt.hpp"

namespace art {

class ArtWriter {
 public:
  explicit ArtWriter(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}

  // `relative` is a file path under the assets folder ("House/Meshes/UnitPlane.json").
  bool writeText(const std::string& relative, const std::string& text);
  bool writeImage(const Image& image);
  // Needs a Runtime (objects are made to write them back) and the game's component types.
  bool writePrefab(const Asset& asset);

  int written() const { return written_; }
  int unchanged() const { return unchanged_; }
  int failed() const { return failed_; }

 private:
  std::filesystem::path root_;
  int written_ = 0;
  int unchanged_ = 0;
  int failed_ = 0;
};

}  // namespace art
