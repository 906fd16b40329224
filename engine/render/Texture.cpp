/*
 * Keeps a process-wide library of textures by name and makes their pixels: built in, decoded from
 * PNG or supplied by code. find() creates a texture on first use and later returns the same
 * object. reloadAll() only marks names, and the next find() of each loads its file again. New
 * pixels go into the existing Texture, so pointers handed out earlier stay valid.
 */
#include "engine/render/Texture.hpp"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace engine {

namespace {

// Ids start at 1 and are not reused; the atomic keeps them distinct across threads.
std::uint64_t nextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// `textures` owns the objects; the sets hold only names. `generated` names came from add() and
// have no file to reload, `missing` ones failed to load, and `stale` ones await a reload.
struct Library {
  std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures;
  std::set<std::string, std::less<>> generated;
  std::set<std::string, std::less<>> missing;
  std::set<std::string, std::less<>> stale;
};
Library& library() {
  static Library l;
  return l;
}

// Distance r from the centre is 1 at the middle of an edge. Alpha is full up to r = 0.65 and zero
// from r = 1, eased by a smoothstep: r = 0.825 gives a = 0.5 and about half alpha. Colour stays
// white even where alpha is 0, so mixing neighbouring texels brings in no dark fringe.
std::vector<std::uint8_t> softDot(int size) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Solid in the middle, fading over the outer third: round drops and soft blob shadows.
      const float a = std::clamp((1.0f - r) / 0.35f, 0.0f, 1.0f);
      const auto i = static_cast<std::size_t>(y * size + x) * 4;
      px[i] = px[i + 1] = px[i + 2] = 255;
      px[i + 3] = static_cast<std::uint8_t>(std::lround(a * a * (3.0f - 2.0f * a) * 255.0f));
    }
  }
  return px;
}

bool makeBuiltin(std::string_view name, Texture& t) {
  if (name == "Builtin/White") {
    t.setPixels(1, 1, {255, 255, 255, 255});
    return true;
  }
  if (name == "Builtin/SoftDot") {
    t.setPixels(64, 64, softDot(64));
    return true;
  }
  return false;
}

std::unique_ptr<Texture> loadFile(const std::string& path) {
  auto bytes = Resources::loadBytes(path, ".png");
  if (!bytes) {
    Log::error("render", "no texture \"" + path + "\" (" + path + ".png)");
    return nullptr;
  }
  std::string error;
  auto t = Texture::decodePng(*bytes, error);
  if (!t) Log::error("render", path + ".png: " + error);
  return t;
}

}  // namespace

Texture::Texture() : id_(nextTextureId()) {}

// Expects x and y inside the texture. At width 4, texel (1, 2) starts at byte (2 * 4 + 1) * 4 =
// 36.
glm::u8vec4 Texture::texel(int x, int yFromBottom) const {
  const auto i =
      (static_cast<std::size_t>(yFromBottom) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgbaBottomUp) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgbaBottomUp);
  // Id and address stay the same when pixels are replaced, so the revision is what tells a holder
  // of older pixels that they changed.
  ++revision_;
}

std::unique_ptr<Texture> Texture::decodePng(std::string_view bytes, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
  // and is not used.
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                        &w, &h, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    error = std::string("not a readable PNG (") + (reason ? reason : "unknown reason") + ")";
    return nullptr;
  }
  // stb decodes top-down; our rows go bottom-up so that v = 0 is the lower edge.
  const auto rowBytes = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> px(rowBytes * static_cast<std::size_t>(h));
  // With h = 3, output row 0 copies decoded row 2.
  for (int y = 0; y < h; ++y) {
    std::copy_n(data + static_cast<std::size_t>(h - 1 - y) * rowBytes, rowBytes,
                px.data() + static_cast<std::size_t>(y) * rowBytes);
  }
  stbi_image_free(data);
  auto t = std::make_unique<Texture>();
  t->setPixels(w, h, std::move(px));
  return t;
}

const Texture* Texture::find(const std::string& path) {
  auto& lib = library();
  auto it = lib.textures.find(path);
  if (it != lib.textures.end()) {
    // Erasing the mark first allows one attempt per reloadAll(). If the file cannot be read, the
    // old pixels stay in use.
    if (lib.stale.erase(path) > 0) {
      if (auto fresh = loadFile(path)) it->second->setPixels(fresh->width_, fresh->height_, std::move(fresh->pixels_));
    }
    return it->second.get();
  }
  // A failed name is remembered, so repeated lookups neither touch the file nor log again until
  // reloadAll() or add() clears it.
  if (lib.missing.contains(path)) return nullptr;
  auto t = std::make_unique<Texture>();
  if (!makeBuiltin(path, *t)) {
    t = path.empty() ? nullptr : loadFile(path);
    if (path.empty()) Log::error("render", "an empty texture path names no texture");
  }
  if (!t) {
    lib.missing.insert(path);
    return nullptr;
  }
  t->name_ = path;
  const Texture* raw = t.get();
  lib.textures.emplace(path, std::move(t));
  return raw;
}

const Texture* Texture::add(const std::string& name, int width, int height, std::vector<std::uint8_t> rgbaBottomUp) {
  auto& lib = library();
  if (width <= 0 || height <= 0 ||
      rgbaBottomUp.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    Log::error("render", "generated texture \"" + name + "\": " + std::to_string(rgbaBottomUp.size()) +
                             " bytes do not make " + std::to_string(width) + "x" + std::to_string(height) +
                             " RGBA pixels");
    return nullptr;
  }
  // The name may have failed before or be waiting for a reload; clearing both lets find() return
  // these pixels and not the file's.
  lib.missing.erase(name);
  lib.stale.erase(name);
  lib.generated.insert(name);
  auto& slot = lib.textures[name];
  if (!slot) {
    slot = std::make_unique<Texture>();
    slot->name_ = name;
  }
  slot->setPixels(width, height, std::move(rgbaBottomUp));
  return slot.get();
}

const Texture* Texture::white() {
  static const Texture* w = find("Builtin/White");
  return w;
}

void Texture::reloadAll() {
  auto& lib = library();
  // Forgets failures, so files that have appeared since are tried again.
  lib.missing.clear();
  for (const auto& [name, texture] : lib.textures) {
    // Built-in and generated textures have no file behind them, so they are never marked.
    if (!lib.generated.contains(name) && name.rfind("Builtin/", 0) != 0) lib.stale.insert(name);
  }
}

}  // namespace engine
