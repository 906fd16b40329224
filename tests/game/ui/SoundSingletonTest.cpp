// The sound player: lookup by name, the on/off setting, and the one live instance across
// scene loads.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Prefs.hpp"
#include "game/puzzle/PuzzleWorld.hpp"
#include "game/ui/SoundSingleton.hpp"

using namespace game;

namespace {

// Builds players through makePlayer and checks them through the Instance pointer, the stored
// setting and the names of the clips played. The setting lives in Prefs, outside the player, so a
// test that depends on a stored value writes it before the player wakes. The scene test drives the
// same helper from a registered scene, so each load brings a rival player and the survivor's clip
// and volume show what was handed over.
class SoundPlayer : public puzzletest::PuzzleWorld {
 protected:
  // A sound object as a scene brings it: an audio source with a clip, and the player.
  SoundSingleton* makePlayer(engine::AudioClipPtr sourceClip, float volume, std::vector<engine::AudioClipPtr> clips) {
    auto* o = engine::GameObject::create("SoundManager");
    auto* source = o->addComponent<engine::AudioSource>();
    source->clip = std::move(sourceClip);
    source->volume = volume;
    // Fields are in place before awake in a prefab; here the object wakes when the
    // component is added, so add it to an inactive object and switch that on.
    o->setActive(false);
    auto* player = o->addComponent<SoundSingleton>();
    // Both fields are set while the object is inactive, so they are filled in by the time
    // setActive(true) wakes the player.
    player->audio = source;
    player->audioSources = std::move(clips);
    o->setActive(true);
    return player;
  }
};

TEST_F(SoundPlayer, PlaysTheFirstClipOfAName) {
  auto first = makeClip("paint_1", 441);
  auto second = makeClip("paint_1", 882);
  auto* player = makePlayer(nullptr, 1.0f, {makeClip("next"), first, second});
  EXPECT_EQ(SoundSingleton::Instance(), player);
  // Two clips share the name and differ in length, so comparing pointers, not names, proves that
  // the earlier one in the list wins.
  EXPECT_EQ(player->getAudioClipByName("paint_1"), first);
  EXPECT_EQ(player->getAudioClipByName("Paint_1"), nullptr) << "names compare exactly";
  EXPECT_EQ(player->getAudioClipByName("paint_7"), nullptr);

  player->playSound("paint_7");
  EXPECT_TRUE(playedClips().empty());
  player->playSound("paint_1");
  player->playSound("paint_1");
  player->playSound("next");
  EXPECT_EQ(playedClips(), (std::vector<std::string>{"paint_1", "paint_1", "next"}));
  // No step runs between the three plays, so none has ended: the repeated clip counts twice and
  // "next" once.
  EXPECT_EQ(audio->recorder()->playingCount(), 3) << "one-shots overlap";
}

TEST_F(SoundPlayer, OnlyAStoredOneIsOn) {
  struct Case {
    const char* what;
    std::optional<int> stored;
    bool on;
  };
  // The value 2 shows that the test is for exactly 1, not for any nonzero number; a missing key
  // counts as on.
  for (const Case& c : {Case{"nothing stored", std::nullopt, true}, Case{"1", 1, true}, Case{"0", 0, false},
                        Case{"2", 2, false}, Case{"-1", -1, false}}) {
    // Clears what the previous case stored; without it the setting could leak from one case into
    // the next.
    engine::Prefs::deleteKey(SoundSingleton::soundEnabledKey);
    if (c.stored) engine::Prefs::setInt(SoundSingleton::soundEnabledKey, *c.stored);
    EXPECT_EQ(SoundSingleton::is_soundEnabled(), c.on) << c.what;
  }
}

TEST_F(SoundPlayer, SwitchingOffSilencesThePlayerAndOnBringsItBack) {
  auto* player = makePlayer(nullptr, 1.0f, {makeClip("next")});
  player->setSoundEnabled(false);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::Prefs::getInt(SoundSingleton::soundEnabledKey, -1), 0);
  EXPECT_FALSE(player->gameObject().activeSelf());
  EXPECT_FALSE(SoundSingleton::is_soundEnabled());
  player->playSound("next");
  EXPECT_TRUE(playedClips().empty());

  // This call reaches a player whose object is inactive, so it must work without the object being
  // active first.
  player->setSoundEnabled(true);
  EXPECT_EQ(engine::Prefs::getInt(SoundSingleton::soundEnabledKey, -1), 1);
  EXPECT_TRUE(player->gameObject().activeSelf());
  player->playSound("next");
  EXPECT_EQ(playedClips(), std::vector<std::string>{"next"});
}

TEST_F(SoundPlayer, AStoredOffHoldsFromTheFirstFrameOfARun) {
  // Stored before makePlayer, because the player is expected to be off as soon as that returns,
  // with no step in between.
  engine::Prefs::setInt(SoundSingleton::soundEnabledKey, 0);
  auto* player = makePlayer(nullptr, 1.0f, {makeClip("next")});
  EXPECT_FALSE(player->gameObject().activeSelf());
  player->playSound("next");
  EXPECT_TRUE(playedClips().empty());
  EXPECT_EQ(SoundSingleton::Instance(), player) << "still the live instance while switched off";
}

TEST_F(SoundPlayer, ASceneReloadKeepsOnePlayerWhichTakesTheNewcomersClipAndVolume) {
  auto& scenes = engine::SceneManager::get();
  engine::AudioClipPtr clipOfScene = makeClip("music_a");
  float volumeOfScene = 0.8f;
  // The lambda captures by reference, so changing the two locals below changes what the next load
  // builds.
  scenes.registerScene("SoundTest", [&] { makePlayer(clipOfScene, volumeOfScene, {makeClip("next")}); });
  scenes.loadSceneNow("SoundTest");
  step();
  SoundSingleton* live = SoundSingleton::Instance();
  ASSERT_NE(live, nullptr);
  EXPECT_TRUE(live->gameObject().persistent());

  clipOfScene = makeClip("music_b");
  volumeOfScene = 0.3f;
  scenes.loadScene("SoundTest");
  step(2);
  EXPECT_EQ(SoundSingleton::Instance(), live);
  EXPECT_EQ(scenes.findObjectsOfType<SoundSingleton>(true).size(), 1u) << "the newcomer is gone";
  // An assertion, so that a null clip ends the test here instead of being dereferenced on the next
  // line.
  ASSERT_TRUE(live->audio->clip);
  EXPECT_EQ(live->audio->clip->name(), "music_b");
  EXPECT_FLOAT_EQ(live->audio->volume, 0.3f);

  // The same clip again: nothing is handed over.
  volumeOfScene = 0.9f;
  // Reuses the live player's own clip, so only the volume differs; 0.3 staying in place of 0.9
  // shows that the clip decides the handover.
  clipOfScene = live->audio->clip;
  scenes.loadScene("SoundTest");
  step(2);
  EXPECT_EQ(SoundSingleton::Instance(), live);
  EXPECT_FLOAT_EQ(live->audio->volume, 0.3f);
  EXPECT_EQ(scenes.findObjectsOfType<SoundSingleton>(true).size(), 1u);

  // A newcomer with no clip differs too: the live player takes its empty clip and volume.
  volumeOfScene = 0.6f;
  // The live clip is still music_b, so null counts as a change and the volume goes from 0.3 to 0.6
  // with it.
  clipOfScene = nullptr;
  scenes.loadScene("SoundTest");
  step(2);
  EXPECT_EQ(SoundSingleton::Instance(), live);
  EXPECT_EQ(live->audio->clip, nullptr);
  EXPECT_FLOAT_EQ(live->audio->volume, 0.6f);
  EXPECT_EQ(scenes.findObjectsOfType<SoundSingleton>(true).size(), 1u);
}

}  // namespace
