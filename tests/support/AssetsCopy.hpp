#pragma once
// A copy of the shipped assets folder in a temporary folder, for tests that change or take away
// content (a broken wall, a missing folder) without touching the shipped files. While `use()`
// is in force the resource store reads the copy; the destructor puts the shipped folder back
// and forgets everything loaded from the copy.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Resources.hpp"
#include "support/TestRuntime.hpp"

namespace testsupport {

// Copies the shipped assets into `into` without the sounds and with the walls of one size
// alone (`wallSize` "4x4": its plain and filled folders), for runs that need the game's content
// but not every wall.
inline void copyShippedAssets(const std::filesystem::path& into, const std::string& wallSize) {
  namespace fs = std::filesystem;
  const fs::path shipped = COATWORK_DEFAULT_ASSETS;
  for (const auto& entry : fs::directory_iterator(shipped)) {
    const std::string name = entry.path().filename().string();
    if (name == "Sounds" || name == "Walls") continue;
    fs::copy(entry.path(), into / name, fs::copy_options::recursive);
  }
  fs::create_directories(into / "Walls");
  fs::copy(shipped / "Walls" / wallSize, into / "Walls" / wallSize, fs::copy_options::recursive);
}

class AssetsCopy {
 public:
  // `copyShipped` false starts from an empty folder (content missing altogether).
  explicit AssetsCopy(bool copyShipped = true) {
    if (copyShipped)
      std::filesystem::copy(COATWORK_DEFAULT_ASSETS, dir_.path(), std::filesystem::copy_options::recursive);
  }
  ~AssetsCopy() {
    engine::Resources::setRoot(COATWORK_DEFAULT_ASSETS);
    engine::Resources::clearCache();
  }
  AssetsCopy(const AssetsCopy&) = delete;
  AssetsCopy& operator=(const AssetsCopy&) = delete;

  const std::filesystem::path& root() const { return dir_.path(); }

  // Takes a file or a whole folder away ("Walls", "Roofs/HouseBase.json").
  void remove(std::string_view relative) { std::filesystem::remove_all(dir_.path() / relative); }
  // Writes a file, making its folders.
  void write(std::string_view relative, std::string_view text) {
    const std::filesystem::path file = dir_.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // Makes the copy the resource root.
  void use() const {
    engine::Resources::setRoot(dir_.path());
    engine::Resources::clearCache();
  }

 private:
  TempDir dir_;
};

}  // namespace testsupport
