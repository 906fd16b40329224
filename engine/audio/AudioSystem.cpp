/*
 * Owns the back end and the master volume, and is found through the current runtime. Sources
 * multiply the master volume in themselves; the back end never sees it separately.
 */
#include "engine/audio/AudioSystem.hpp"

#include <algorithm>

#include "engine/audio/NullAudioBackend.hpp"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  // A null argument becomes the silent back end, so backend_ is never null and backend() may
  // dereference it.
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioSystem> AudioSystem::withNull() {
  return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
}

std::unique_ptr<AudioSystem> AudioSystem::withRecorder() {
  auto backend = std::make_unique<NullAudioBackend>();
  backend->setRecording(true);
  return std::make_unique<AudioSystem>(std::move(backend));
}

AudioSystem* AudioSystem::current() {
  Runtime* rt = Runtime::current();
  return rt ? rt->system<AudioSystem>() : nullptr;
}

void AudioSystem::shutdown() { backend_->stopAll(); }

NullAudioBackend* AudioSystem::recorder() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

// This only stores the factor; voices already sounding keep their level.
void AudioSystem::setMasterVolume(float v) { masterVolume_ = std::clamp(v, 0.0f, 1.0f); }

}  // namespace engine
