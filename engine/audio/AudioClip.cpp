/*
 * Turns WAV files into shared, immutable clips and keeps them in one process-wide map keyed by
 * resource path. load checks the path, reads the bytes and hands them to fromWav, which parses
 * them for format and length and stores the raw bytes in the clip. The field codec connects this
 * to prefabs: check validates a value without loading it, read goes through load, and write gives
 * back the path.
 */
#include "engine/audio/AudioClip.hpp"

#include "engine/audio/WavFile.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace engine {

namespace {
// The transparent comparator lets load look up a string_view without building a string first.
std::map<std::string, AudioClipPtr, std::less<>>& cache() {
  static std::map<std::string, AudioClipPtr, std::less<>> clips;  // nullptr: failed before
  return clips;
}
}  // namespace

AudioClipPtr AudioClip::fromWav(std::string resourcePath, std::string bytes, std::string& error) {
  std::string why;
  const auto wav = WavFile::parse(bytes, why);
  if (!wav) {
    error = "not a readable WAV file: " + why;
    return nullptr;
  }
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->path_ = std::move(resourcePath);
  const auto slash = clip->path_.find_last_of('/');
  // "Sounds/next" gives "next"; a path without a slash is its own name.
  clip->name_ = slash == std::string::npos ? clip->path_ : clip->path_.substr(slash + 1);
  clip->frequency_ = wav->frequency;
  clip->channels_ = wav->channels;
  clip->length_ = wav->seconds();
  clip->bytes_ = std::move(bytes);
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
  // A null clip is stored too, so a failed path is not tried again until clearCache.
  c[path] = clip;
  return clip;
}

AudioClipPtr AudioClip::named(std::string_view name) { return load("Sounds/" + std::string(name)); }

// Only the map's references go; a clip that a source still holds stays valid.
void AudioClip::clearCache() { cache().clear(); }

bool FieldCodec<AudioClipPtr>::check(const Json& j, const FieldCheckContext& ctx, std::string& error) {
  // Null is a legal value and means no clip.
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
