/*
 * Translates a component's play and stop calls into voices on the current runtime's back end. The
 * source remembers only voice ids: main_ for its own clip, where 0 means none, and oneShots_ for
 * the overlapping ones. Ended voices are not reported back, so isPlaying asks the back end about
 * each id.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

AudioBackend* AudioSource::backend() const {
  if (AudioSystem* s = AudioSystem::current()) return &s->backend();
  static bool warned = false;
  if (!warned) Log::warning("audio", "the runtime has no audio system; nothing plays");
  warned = true;
  return nullptr;
}

namespace {
float master() {
  const AudioSystem* s = AudioSystem::current();
  return s ? s->masterVolume() : 1.0f;
}
}  // namespace

void AudioSource::play() {
  if (!clip || !isActiveAndEnabled()) return;
  AudioBackend* b = backend();
  if (!b) return;
  if (main_) b->stop(main_);
  // The volume is clamped here because the public field can hold anything. A volume of 0.8 under a
  // master volume of 0.5 starts the voice at 0.4.
  main_ = b->play(clip, std::clamp(volume, 0.0f, 1.0f) * master(), loop);
}

void AudioSource::stop() {
  AudioBackend* b = backend();
  if (b) {
    if (main_) b->stop(main_);
    for (const auto& s : oneShots_) b->stop(s.voice);
  }
  // The ids are dropped even when there is no audio system left to stop them on.
  main_ = 0;
  oneShots_.clear();
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::warning("audio", "\"" + gameObject().name() + "\": playOneShot without a clip");
    return;
  }
  if (!isActiveAndEnabled()) return;
  AudioBackend* b = backend();
  if (!b) return;
  // Ended one-shots are removed here, so the list does not grow with every effect played.
  std::erase_if(oneShots_, [b](const OneShot& s) { return !b->isPlaying(s.voice); });
  const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
  // An id of 0 means nothing started and is not kept. The scale is stored so that setVolume can
  // work out this voice's level again.
  if (const VoiceId v = b->play(oneShot, std::clamp(volume, 0.0f, 1.0f) * scale * master(), false))
    oneShots_.push_back({v, scale});
}

bool AudioSource::isPlaying() const {
  AudioSystem* s = AudioSystem::current();
  if (!s) return false;
  AudioBackend& b = s->backend();
  if (main_ && b.isPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&b](const OneShot& o) { return b.isPlaying(o.voice); });
}

void AudioSource::setVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  // This asks the system directly instead of calling backend(), so setting a volume without audio
  // logs no warning.
  AudioBackend* b = AudioSystem::current() ? &AudioSystem::current()->backend() : nullptr;
  if (!b) return;
  if (main_) b->setVolume(main_, volume * master());
  for (const auto& s : oneShots_) b->setVolume(s.voice, volume * s.scale * master());
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  if (main_ || !oneShots_.empty()) stop();
}

}  // namespace engine
