#include "engine/audio/AudioClip.hpp"

#include <SDL.h>

#include <type_traits>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace engine {

namespace {
// The format record SDL fills when it reads a WAV file, named after SDL's loader so this file
// needs no other name for it.
template <class F>
struct FormatArg;
template <class R, class A, class B, class C, class... Rest>
struct FormatArg<R (*)(A, B, C, Rest...)> {
  using type = std::remove_pointer_t<C>;
};
using WavFormat = FormatArg<decltype(&SDL_LoadWAV_RW)>::type;

std::map<std::string, AudioClipPtr, std::less<>>& cache() {
  static std::map<std::string, AudioClipPtr, std::less<>> clips;  // nullptr: failed before
  return clips;
}
}  // namespace

AudioClipPtr AudioClip::fromWav(std::string resourcePath, std::string bytes, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  WavFormat format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &format, &buffer, &length)) {
    error = std::string("not a readable WAV file: ") + SDL_GetError();
    return nullptr;
  }
  SDL_FreeWAV(buffer);
  const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
  if (format.freq <= 0 || bytesPerFrame <= 0) {
    error = "WAV file without a sample rate or channels";
    return nullptr;
  }
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->path_ = std::move(resourcePath);
  const auto slash = clip->path_.find_last_of('/');
  clip->name_ = slash == std::string::npos ? clip->path_ : clip->path_.substr(slash + 1);
  clip->bytes_ = std::move(bytes);
  clip->frequency_ = format.freq;
  clip->channels_ = format.channels;
  clip->length_ = static_cast<double>(length) / static_cast<double>(bytesPerFrame) / format.freq;
  return clip;
}

AudioClipPtr AudioClip::load(std::string_view resourcePath) {
  auto& c = cache();
  if (auto it = c.find(resourcePath); it != c.end()) return it->second;
  const std::string path(resourcePath);
  AudioClipPtr clip;
  if (!Resources::isSafePath(path)) {
    Log::error("audio", "unsafe clip path \"" + path + "\"");
  } else if (!Resources::resolve(path, ".wav")) {
    Log::error("audio", "no clip " + path + ".wav in assets");
  } else if (auto bytes = Resources::loadBytes(path, ".wav")) {
    std::string error;
    clip = fromWav(path, std::move(*bytes), error);
    if (!clip) Log::error("audio", path + ".wav: " + error);
  }
  c[path] = clip;
  return clip;
}

AudioClipPtr AudioClip::named(std::string_view name) { return load("Sounds/" + std::string(name)); }

void AudioClip::clearCache() { cache().clear(); }

bool FieldCodec<AudioClipPtr>::check(const Json& j, const FieldCheckContext& ctx, std::string& error) {
  if (j.is_null()) return true;
  if (!j.is_string()) {
    error = "expected a clip resource path";
    return false;
  }
  if (!ctx.resourceExists(j.get<std::string>(), ".wav")) {
    error = "no clip \"" + j.get<std::string>() + ".wav\"";
    return false;
  }
  return true;
}

void FieldCodec<AudioClipPtr>::read(AudioClipPtr& out, const Json& j, const FieldReadContext&) {
  out = j.is_string() ? AudioClip::load(j.get<std::string>()) : nullptr;
}

Json FieldCodec<AudioClipPtr>::write(const AudioClipPtr& v, const FieldWriteContext&) {
  return v ? Json(v->path()) : Json(nullptr);
}

}  // namespace engine
