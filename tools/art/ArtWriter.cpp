/*
 * Stores generated text, images and prefabs below one root folder, adding each call to exactly one
 * of three counters. Prefabs end in the text path, which compares with the file on disk and leaves
 * an equal one alone. Images are not compared and count as written every time.
 */
#include "ArtWriter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Window.hpp"
#include "tools/walls/PrefabText.hpp"

namespace art {

bool ArtWriter::writeText(const std::string& relative, const std::string& text) {
  const auto file = root_ / relative;
  if (auto old = engine::Files::readText(file); old && *old == text) {
    ++unchanged_;
    return true;
  }
  std::error_code ec;
  // The error code is not looked at: if the folder cannot be made, the write below fails and is
  // counted.
  std::filesystem::create_directories(file.parent_path(), ec);
  if (!engine::Files::writeAtomic(file, text)) {
    engine::Log::error("art", "cannot write " + file.string());
    ++failed_;
    return false;
  }
  engine::Log::info("art", "wrote " + relative);
  ++written_;
  return true;
}

bool ArtWriter::writeImage(const Image& image) {
  const auto file = root_ / (image.path + ".png");
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // stb writes the same bytes for the same pixels, so an unchanged image leaves git quiet.
  if (!engine::Window::writePng(file.string(), image.pixels)) {
    ++failed_;
    return false;
  }
  ++written_;
  return true;
}

bool ArtWriter::writePrefab(const Asset& asset) {
  std::vector<engine::Prefab::Fault> faults;
  auto prefab = engine::Prefab::fromJson(asset.path, asset.root.toJson(), faults);
  if (!prefab) {
    for (const auto& f : faults) engine::Log::error("art", asset.path + ".json: " + f.text());
    ++failed_;
    return false;
  }
  engine::GameObject* instance = prefab->instantiate();
  // Serializing reads the live object, so it has to happen before the destroy.
  const std::string text = walls::PrefabText::format(engine::Prefab::serialize(*instance));
  engine::destroy(instance);
  const bool ok = writeText(asset.path + ".json", text);
  // Templates that nest this one must see the new file.
  engine::Resources::clearCache();
  return ok;
}

}  // namespace art
