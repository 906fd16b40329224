/*
 * Simulates playback without sound by keeping a start time and a length for each voice and
 * comparing them with Time::time(). A voice therefore ends by itself as that clock advances, and a
 * looping one only when stopped. When recording is on, each play is also logged with its clip
 * name, volume and time.
 */
#include "engine/audio/NullAudioBackend.hpp"

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Time.hpp"

namespace engine {

VoiceId NullAudioBackend::play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  const VoiceId id = next_++;
  const double now = Time::time();
  // Ended voices are forgotten, so a long run does not accumulate them.
  std::erase_if(voices_, [&](const Voice& v) { return v.stopped || (!v.loop && now >= v.start + v.length); });
  voices_.push_back(Voice{id, now, clip->length(), loop, false});
  if (recording_) {
    // At the limit the oldest record makes way for the new one.
    if (plays_.size() == recordLimit) plays_.pop_front();
    plays_.push_back(PlayRecord{clip->name(), volume, now, loop, id});
  }
  return id;
}

const NullAudioBackend::Voice* NullAudioBackend::find(VoiceId id) const {
  for (const auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void NullAudioBackend::stop(VoiceId voice) {
  // The voice is only marked; the next play removes it.
  for (auto& v : voices_)
    if (v.id == voice) v.stopped = true;
}

void NullAudioBackend::setVolume(VoiceId, float) {}

bool NullAudioBackend::isPlaying(VoiceId voice) const {
  const Voice* v = find(voice);
  if (!v || v->stopped) return false;
  // A clip of 0.5 seconds started at 2.0 plays until just before 2.5.
  return v->loop || Time::time() < v->start + v->length;
}

void NullAudioBackend::stopAll() {
  for (auto& v : voices_) v.stopped = true;
}

int NullAudioBackend::playingCount() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [this](const Voice& v) { return isPlaying(v.id); }));
}

}  // namespace engine
