// Clips, sources and both back ends.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/MixerAudioBackend.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

using namespace engine;

namespace {

// A mono 16-bit WAV of `seconds` of silence at 8 kHz.
std::string wav(double seconds) {
  const int rate = 8000;
  // The fraction of a frame is cut off. 0.5 s gives 4000 frames, and at two bytes a frame that is
  // 8000 bytes of data.
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t data = frames * 2;
  std::string out;
  // Shifting byte by byte writes the low byte first whatever the host's own order, as WAV
  // requires: 8000 (0x1f40) goes out as 40 1f 00 00.
  const auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  const auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
  };
  out += "RIFF";
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the fmt chunk with its
  // header and 8 of the data header make 36, then the samples.
  u32(36 + data);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // Bytes per second, 16000 here. The two fields after it are the bytes per frame and the bits per
  // sample, so all three change together with the sample format.
  u32(rate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(data);
  out.append(data, '\0');
  return out;
}

// Builds the clip from bytes in memory, so the path only names it and no such file has to exist. A
// function that returns a value cannot use ASSERT_TRUE, so after a failure the caller gets an
// empty pointer.
AudioClipPtr testClip(const std::string& path, double seconds) {
  std::string error;
  auto clip = AudioClip::fromWav(path, wav(seconds), error);
  EXPECT_TRUE(clip) << error;
  return clip;
}

// Each test gets a fresh Runtime with a recording audio system and one active source. The source
// is never handed the recorder: its sounds reach it through the system, which is the path under
// test.
class AudioSources : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = rt.addSystem(AudioSystem::withRecorder());
    recorder = audio->recorder();
    source = GameObject::create("Sound")->addComponent<AudioSource>();
  }
  Runtime rt;
  AudioSystem* audio = nullptr;
  NullAudioBackend* recorder = nullptr;
  AudioSource* source = nullptr;
};

// Headless play keeps no record of its sounds (a long run must not grow), and a test's record
// keeps only the latest plays.
TEST(NullAudio, HeadlessPlayRecordsNothingAndATestRecordIsBounded) {
  Runtime rt;
  auto* silent = rt.addSystem(AudioSystem::withNull());
  const auto clip = testClip("Sounds/paint_1", 0.01);
  NullAudioBackend& quiet = *silent->recorder();
  for (int i = 0; i < 100; ++i) quiet.play(clip, 1.0f, false);
  EXPECT_TRUE(quiet.plays().empty());

  NullAudioBackend recording;
  recording.setRecording(true);
  // Must equal the back end's own bound, since the size is compared exactly.
  const std::size_t limit = 4096;
  // The volume carries the index of the play. Of 4106 plays the first ten drop out, so the record
  // runs from index 10 (0.001) to 4105 (0.4105).
  for (std::size_t i = 0; i < limit + 10; ++i) recording.play(clip, static_cast<float>(i) / 10000.0f, false);
  ASSERT_EQ(recording.plays().size(), limit);
  EXPECT_FLOAT_EQ(recording.plays().front().volume, 10 / 10000.0f) << "the oldest plays give way";
  EXPECT_FLOAT_EQ(recording.plays().back().volume, static_cast<float>(limit + 9) / 10000.0f);
}

TEST_F(AudioSources, OneShotsOverlapAndAreRecordedWithNameVolumeAndTime) {
  const auto paint = testClip("Sounds/paint_1", 0.5);
  const auto next = testClip("Sounds/next", 0.2);
  source->volume = 0.8f;
  source->playOneShot(paint);
  // The scale multiplies the source's volume: 0.8 * 0.5 is the 0.4 expected below, while the call
  // without a scale records the plain 0.8.
  source->playOneShot(paint, 0.5f);
  rt.runFor(0.25);
  // Read before the play and with no frame in between, so the recorded time can be compared for
  // equality.
  const double later = Time::time();
  source->playOneShot(next);

  const auto& plays = recorder->plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "paint_1");
  EXPECT_EQ(plays[1].clip, "paint_1");
  EXPECT_EQ(plays[2].clip, "next");
  EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(plays[1].volume, 0.4f);
  EXPECT_DOUBLE_EQ(plays[0].time, plays[1].time);
  EXPECT_DOUBLE_EQ(plays[2].time, later);
  EXPECT_EQ(recorder->playingCount(), 3);  // nothing cut the first two off
  EXPECT_TRUE(source->isPlaying());

  rt.runFor(0.3);  // the paint clips have ended, "next" (0.2 s from 0.25) too
  EXPECT_EQ(recorder->playingCount(), 0);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSources, PlayRestartsItsOwnVoiceAndStopEndsEverything) {
  source->clip = testClip("Sounds/zoom_in", 1.0);
  source->play();
  // The record's last entry gives the voice of the play just made, so the restart can be seen to
  // end that very voice.
  const VoiceId first = recorder->plays().back().voice;
  source->playOneShot(testClip("Sounds/tool_appear", 1.0));
  source->play();
  EXPECT_FALSE(recorder->isPlaying(first));
  // The restarted clip and the one-shot: a restart replaces only the voice of play(), whereas
  // stop() below ends the one-shot as well.
  EXPECT_EQ(recorder->playingCount(), 2);
  source->stop();
  EXPECT_EQ(recorder->playingCount(), 0);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSources, InactiveSourcesPlayNothingAndDisablingStopsThem) {
  const auto clip = testClip("Sounds/Complete", 1.0);
  source->clip = clip;
  source->play();
  source->playOneShot(clip);
  source->gameObject().setActive(false);
  EXPECT_EQ(recorder->playingCount(), 0);
  EXPECT_FALSE(source->isPlaying());
  source->play();
  source->playOneShot(clip);
  EXPECT_EQ(recorder->plays().size(), 2u);  // the two before it went inactive

  // Now the object is active and only the component is off, so each of the two conditions is
  // tested alone. The count staying at two also shows that reactivation did not resume the old
  // sounds.
  source->gameObject().setActive(true);
  source->setEnabled(false);
  source->playOneShot(clip);
  EXPECT_EQ(recorder->plays().size(), 2u);
}

TEST_F(AudioSources, PlayOnAwakePlaysWhenEnabledAndMasterVolumeScales) {
  audio->setMasterVolume(0.5f);
  GameObject* o = GameObject::create("Music");
  // The object is switched off before the source is added. On an active object the source would be
  // enabled inside addComponent, before it had its clip and flags.
  o->setActive(false);
  auto* s = o->addComponent<AudioSource>();
  s->clip = testClip("Sounds/wheel_spin", 2.0);
  s->playOnAwake = true;
  s->loop = true;
  EXPECT_TRUE(recorder->plays().empty());
  o->setActive(true);
  ASSERT_EQ(recorder->plays().size(), 1u);
  EXPECT_TRUE(recorder->plays()[0].loop);
  EXPECT_FLOAT_EQ(recorder->plays()[0].volume, 0.5f);
  rt.runFor(3.0);
  EXPECT_TRUE(s->isPlaying());  // looping outlasts the clip
}

TEST(AudioClips, LoadShippedClipsByNameAndReportFaultsOnce) {
  Runtime rt;
  // Tests share one process, so clips cached by an earlier one are dropped before the load is
  // tested.
  AudioClip::clearCache();
  const auto next = AudioClip::named("next");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->name(), "next");
  EXPECT_EQ(next->path(), "Sounds/next");
  EXPECT_GT(next->length(), 0.01);
  EXPECT_LT(next->length(), 5.0);
  // Compares pointers: the full path and the short name lead to the same clip object.
  EXPECT_EQ(AudioClip::load("Sounds/next"), next);  // cached

  LogCapture log;
  // Asked for twice on purpose: both calls fail, but the missing file is logged once.
  EXPECT_FALSE(AudioClip::named("paint_7"));
  EXPECT_FALSE(AudioClip::named("paint_7"));
  EXPECT_EQ(log.count("audio: no clip Sounds/paint_7.wav"), 1u);
  EXPECT_FALSE(AudioClip::load("../Sounds/next"));
  EXPECT_TRUE(log.contains("audio: unsafe clip path"));

  std::string error;
  EXPECT_FALSE(AudioClip::fromWav("Sounds/bad", "RIFF not really", error));
  EXPECT_NE(error.find("not a readable WAV file"), std::string::npos) << error;
  AudioClip::clearCache();
}

class ClipList : public Component {
 public:
  std::vector<AudioClipPtr> clips;
};

TEST(AudioClips, PrefabFieldsListClipsByResourcePath) {
  Runtime rt;
  // The prefab text below refers to "ClipList" by name, so the type and its field are registered
  // before it is parsed.
  ComponentRegistry::get().add<ClipList>("ClipList").field("clips", &ClipList::clips);
  std::string error;
  auto prefab = Prefab::fromText("Test/SoundPlayer", R"({
    "components": [ { "type": "AudioSource", "volume": 0.7, "clip": "Sounds/zoom_in" },
                    { "type": "ClipList", "clips": ["Sounds/paint_1", "Sounds/next"] } ] })",
                                 error);
  ASSERT_TRUE(prefab) << error;
  GameObject* o = prefab->instantiate();
  EXPECT_FLOAT_EQ(o->getComponent<AudioSource>()->volume, 0.7f);
  ASSERT_TRUE(o->getComponent<AudioSource>()->clip);
  EXPECT_EQ(o->getComponent<AudioSource>()->clip->name(), "zoom_in");
  const auto& clips = o->getComponent<ClipList>()->clips;
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[1]->name(), "next");
  // Serializing turns the loaded clips back into their resource paths, in the same order.
  EXPECT_EQ(Prefab::serialize(*o)["components"][1]["clips"], Json::array({"Sounds/paint_1", "Sounds/next"}));

  // One missing clip fails the whole prefab, and the message gives both the place in the JSON and
  // the file sought.
  EXPECT_FALSE(
      Prefab::fromText("Test/Bad", R"({ "components": [ { "type": "ClipList", "clips": ["Sounds/nope"] } ] })", error));
  EXPECT_NE(error.find("/components/0"), std::string::npos) << error;
  EXPECT_NE(error.find("no clip \"Sounds/nope.wav\""), std::string::npos) << error;
}

// SDL's dummy driver mixes without a sound card, so the real back end runs here.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
  ~EnvVar() { unsetenv(name_); }
  // A copy's destructor would unset the variable while the first object still relied on it.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  // Only the pointer is kept for the destructor, so the name must outlive this object, as a string
  // literal does.
  const char* name_;
};

TEST(MixerBackend, OverlapsOneShotsOnTheDummyDevice) {
  Runtime rt;
  // Set before open(), because SDL reads the variable when it starts its audio.
  EnvVar driver("SDL_AUDIODRIVER", "dummy");
  MixerAudioBackend mixer;
  ASSERT_TRUE(mixer.open());
  // The whole mix plays at half of SDL_mixer's full volume of 128: 6 dB of headroom.
  EXPECT_EQ(Mix_MasterVolume(-1), 64);
  const auto clip = AudioClip::named("Complete");
  ASSERT_TRUE(clip);
  std::vector<VoiceId> voices;
  // The voices loop so that none can end by itself while the checks below run.
  for (int i = 0; i < MixerAudioBackend::initialChannels + 4; ++i) voices.push_back(mixer.play(clip, 0.5f, true));
  for (VoiceId v : voices) {
    ASSERT_NE(v, 0u);  // more voices than the first channel count: the mixer grew
    EXPECT_TRUE(mixer.isPlaying(v));
  }
  mixer.stop(voices[0]);
  EXPECT_FALSE(mixer.isPlaying(voices[0]));
  EXPECT_TRUE(mixer.isPlaying(voices[1]));
  mixer.stopAll();
  EXPECT_FALSE(mixer.isPlaying(voices[1]));
}

TEST(MixerBackend, WithoutADeviceTheProgramRunsSilentAfterOneLogLine) {
  Runtime rt;
  LogCapture log;
  // SDL knows no driver of this name, so the device cannot be opened.
  EnvVar driver("SDL_AUDIODRIVER", "no-such-driver");
  rt.addSystem(AudioSystem::withMixer());
  auto* s = GameObject::create("Sound")->addComponent<AudioSource>();
  s->clip = AudioClip::named("next");
  // Two plays and three frames follow the failed opening, enough to show a message repeated per
  // sound or per frame.
  s->play();
  s->playOneShot(s->clip);
  rt.step(3);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log.count("audio: no audio device"), 1u) << testing::PrintToString(log.lines());
}

}  // namespace
