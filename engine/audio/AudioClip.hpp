#pragma once
// A sound effect: a WAV file from assets/, found by resource path ("Sounds/next" is
// assets/Sounds/next.wav) or by its name alone ("next", looked up under Sounds/). Clips are
// decoded once (to learn their format and length) and kept for the process; the mixer back
// end makes its own playable copy from the file bytes.
//
// Prefab fields of type AudioClipPtr hold the resource path:
//   { "type": "SoundSingleton", "audioSources": ["Sounds/paint_1", "Sounds/next"] }

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ComponentRegistry.hpp"

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // The clip at a resource path, or nullptr and one log line (remembered: asking again for
  // a path that failed does not log again).
  static AudioClipPtr load(std::string_view resourcePath);
  // The clip "Sounds/<name>".
  static AudioClipPtr named(std::string_view name);
  // A clip from WAV bytes (tests, generated sounds); nullptr and `error` when they are not
  // a WAV file of a kind WavFile reads.
  static AudioClipPtr fromWav(std::string resourcePath, std::string bytes, std::string& error);
  // Forgets every loaded clip and failure (tests, tools that rewrite files).
  static void clearCache();

  // The asset name: the last part of the path ("next").
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  // Length in seconds.
  double length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  const std::string& wavBytes() const { return bytes_; }

 private:
  AudioClip() = default;
  std::string name_;
  std::string path_;
  std::string bytes_;
  double length_ = 0.0;
  int frequency_ = 0;
  int channels_ = 0;
};

template <>
struct FieldCodec<AudioClipPtr> {
  static bool check(const Json& j, const FieldCheckContext& ctx, std::string& error);
  static void read(AudioClipPtr& out, const Json& j, const FieldReadContext&);
  static Json write(const AudioClipPtr& v, const FieldWriteContext&);
};

}  // namespace engine
