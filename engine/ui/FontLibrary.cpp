#include "engine/ui/FontLibrary.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace engine {

FontLibrary& FontLibrary::get() {
  static FontLibrary lib;
  return lib;
}

FontLibrary::~FontLibrary() { clear(); }

void FontLibrary::clear() {
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
  fonts_.clear();
  files_.clear();
  if (ttfReady_) {
    TTF_Quit();
    ttfReady_ = false;
  }
  ttfFailed_ = false;
}

std::string FontLibrary::resolveFile(const std::string& font) {
  if (auto it = files_.find(font); it != files_.end()) return it->second;
  std::string file;
  if (auto p = Resources::resolve(font, ".ttf")) {
    file = p->string();
  } else if (std::filesystem::exists(systemFallback)) {
    file = systemFallback;
    Log::warning("ui", "font \"" + font + "\" is not in assets; using " + file);
  } else {
    Log::error("ui", "font \"" + font + "\" is not in assets and " + std::string(systemFallback) +
                         " is missing; text is not drawn");
  }
  files_[font] = file;
  return file;
}

void* FontLibrary::open(const std::string& font, int pixelSize, int outlinePx) {
  if (!ttfReady_) {
    if (ttfFailed_) return nullptr;
    if (TTF_Init() != 0) {
      Log::error("ui", std::string("cannot start SDL_ttf: ") + TTF_GetError());
      ttfFailed_ = true;
      return nullptr;
    }
    ttfReady_ = true;
  }
  const std::string file = resolveFile(font);
  if (file.empty()) return nullptr;
  const auto key = std::make_tuple(file, pixelSize, outlinePx);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
  if (!f) {
    Log::error("ui", "cannot open font " + file + ": " + TTF_GetError());
  } else if (outlinePx > 0) {
    TTF_SetFontOutline(f, outlinePx);
  }
  fonts_[key] = f;  // a failure is kept too, so it is reported once
  return f;
}

std::optional<TextBitmap> FontLibrary::render(const std::string& font, int pixelSize, int outlinePx,
                                              const std::string& utf8, int wrapWidthPx, TextAlignment alignment) {
  if (utf8.empty() || pixelSize <= 0) return std::nullopt;
  auto* f = static_cast<TTF_Font*>(open(font, pixelSize, outlinePx));
  if (!f) return std::nullopt;

  int align = TTF_WRAPPED_ALIGN_CENTER;
  switch (alignment) {
    case TextAlignment::UpperLeft:
    case TextAlignment::MiddleLeft:
    case TextAlignment::LowerLeft: align = TTF_WRAPPED_ALIGN_LEFT; break;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight: align = TTF_WRAPPED_ALIGN_RIGHT; break;
    default: break;
  }
  TTF_SetFontWrappedAlign(f, align);

  const SDL_Color white{255, 255, 255, 255};
  // A wrap length of 0 still breaks at line breaks, which is what unwrapped text wants.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, static_cast<Uint32>(std::max(wrapWidthPx, 0)));
  if (!s) {
    Log::warning("ui", std::string("cannot render text \"") + utf8.substr(0, 40) + "\": " + TTF_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) {
    Log::warning("ui", std::string("cannot convert rendered text: ") + SDL_GetError());
    return std::nullopt;
  }
  TextBitmap bm;
  bm.width = rgba->w;
  bm.height = rgba->h;
  const std::size_t row = static_cast<std::size_t>(bm.width) * 4;
  bm.rgba.resize(row * static_cast<std::size_t>(bm.height));
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < bm.height; ++y) {
    // SDL surfaces start at the top row; GL textures at the bottom one.
    std::memcpy(bm.rgba.data() + static_cast<std::size_t>(bm.height - 1 - y) * row,
                src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return bm;
}

}  // namespace engine
