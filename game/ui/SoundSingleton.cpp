#include "game/ui/SoundSingleton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Prefs.hpp"

namespace game {

void SoundSingleton::awake() {
  SoundSingleton* live = instance.get();
  if (live && live != this) {
    // A scene brought its own player: the live one keeps playing, and takes the newcomer's
    // clip and volume whenever their clips differ (a newcomer with no clip clears it too).
    engine::AudioSource* mine = live->audio.get();
    const engine::AudioSource* theirs = audio.get();
    if (mine && theirs && mine->clip != theirs->clip) {
      mine->clip = theirs->clip;
      mine->setVolume(theirs->volume);
    }
    engine::destroy(&gameObject());
    return;
  }
  instance = this;
  engine::SceneManager::get().dontDestroyOnLoad(&gameObject());
  // The player's own choice holds from the first frame of every run, not only once the
  // settings popup has been opened.
  if (!is_soundEnabled()) gameObject().setActive(false);
}

engine::AudioClipPtr SoundSingleton::getAudioClipByName(const std::string& filename) const {
  for (const auto& clip : audioSources)
    if (clip && clip->name() == filename) return clip;
  return nullptr;
}

void SoundSingleton::playSound(const std::string& filename) {
  if (!isActiveAndEnabled() || !audio) return;
  if (auto clip = getAudioClipByName(filename)) audio->playOneShot(clip);
}

bool SoundSingleton::is_soundEnabled() { return engine::Prefs::getInt(soundEnabledKey, 1) == 1; }

void SoundSingleton::setSoundEnabled(bool state) {
  engine::Prefs::setInt(soundEnabledKey, state ? 1 : 0);
  gameObject().setActive(state);
}

}  // namespace game
