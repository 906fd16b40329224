// What the player sees around the puzzle, in the real scene played headless: the ground meets
// the sky at the horizon with no edge or corner in view, the celebration's confetti stays in
// front of the camera while it flies, and a level's overlapping sounds never reach full scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <string>

#include "GameplayHarness.hpp"
#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/ui/UILevelCompleted.hpp"

using e2e::Game;

namespace {

class CelebrationLooks : public e2e::PlayTest {};

// The ground's top surface in the world: its height and its extent in x and z.
struct GroundSquare {
  float y = std::numeric_limits<float>::lowest();
  glm::vec2 lo{std::numeric_limits<float>::max()};
  glm::vec2 hi{std::numeric_limits<float>::lowest()};
};

GroundSquare groundSquare(engine::GameObject& ground) {
  GroundSquare g;
  engine::GameObject* surface =
      ground.transform().find("Surface") ? &ground.transform().find("Surface")->gameObject() : nullptr;
  EXPECT_NE(surface, nullptr) << "the ground has a Surface";
  if (!surface) return g;
  const auto* r = surface->getComponent<engine::MeshRenderer>();
  EXPECT_TRUE(r && r->mesh.get());
  if (!r || !r->mesh.get()) return g;
  const glm::mat4 m = surface->transform().localToWorldMatrix();
  for (const auto& v : r->mesh.get()->vertices()) {
    const glm::vec3 w(m * glm::vec4(v.position, 1.0f));
    g.y = std::max(g.y, w.y);
    g.lo = glm::min(g.lo, glm::vec2(w.x, w.z));
    g.hi = glm::max(g.hi, glm::vec2(w.x, w.z));
  }
  return g;
}

// How far below the horizon (in pixels) the sky shows through where the ground should be:
// for columns across the screen, the rays that point down but find no ground (past its edge,
// or past the camera's far plane). 0 when every downward ray meets the ground.
float skyBelowTheHorizon(const engine::Camera& cam, const GroundSquare& ground) {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const glm::vec3 forward = cam.transform().forward();
  float worst = 0.0f;
  for (int column = 0; column <= 8; ++column) {
    const float x = w * static_cast<float>(column) / 8.0f;
    float horizon = h;  // the first row whose ray no longer points down
    float lowestGap = h;
    for (float y = 0.0f; y <= h; y += 2.0f) {
      const engine::Ray ray = cam.screenPointToRay({x, y});
      if (ray.direction.y >= 0.0f) {
        horizon = y;
        break;
      }
      const float t = (ground.y - ray.origin.y) / ray.direction.y;
      const glm::vec3 hit = ray.at(t);
      const bool onGround =
          hit.x >= ground.lo.x && hit.x <= ground.hi.x && hit.z >= ground.lo.y && hit.z <= ground.hi.y;
      const bool drawn = t * glm::dot(ray.direction, forward) <= cam.farClip;
      if (!onGround || !drawn) lowestGap = std::min(lowestGap, y);
    }
    worst = std::max(worst, horizon - lowestGap);
  }
  return worst;
}

TEST_F(CelebrationLooks, TheGroundMeetsTheSkyWithoutAnEdgeOnEveryScreenShape) {
  struct Shape {
    int width, height;
  } shapes[] = {{540, 960}, {444, 960}, {1280, 720}};
  Game g(data.path());
  g.load();
  g.step();
  const auto check = [&](const char* moment) {
    for (const Shape& s : shapes) {
      SCOPED_TRACE(std::string(moment) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height));
      engine::Screen::setSize(s.width, s.height);
      g.step(2);
      const engine::Camera* cam = engine::Camera::main();
      ASSERT_NE(cam, nullptr);
      // A strip of sky under the horizon a pixel or two high reads as the horizon; more is
      // the ground's edge.
      EXPECT_LE(skyBelowTheHorizon(*cam, groundSquare(*g.gc().ground)), 0.01f * static_cast<float>(s.height));
    }
    engine::Screen::setSize(540, 960);
    g.step(2);
  };
  check("on the menu");
  g.playLevel();
  ASSERT_TRUE(g.gc().levelCompleted);
  for (int i = 0; i < 4; ++i) {
    g.seconds(0.8);  // the camera flies up and around the house
    check("in the celebration");
  }
}

// Pieces of confetti the camera sees now, in each eighth of the screen's width.
std::array<int, 8> confettiInView(engine::GameObject& rain) {
  std::array<int, 8> strips{};
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return strips;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  for (auto* system : rain.getComponentsInChildren<engine::ParticleSystem>(true)) {
    for (const auto& p : system->particles()) {
      const glm::vec3 s = cam->worldToScreenPoint(system->worldPosition(p));
      if (s.z > cam->nearClip && s.x >= 0.0f && s.x < w && s.y >= 0.0f && s.y <= h)
        ++strips[static_cast<std::size_t>(s.x / w * 8.0f)];
    }
  }
  return strips;
}

class ConfettiOnScreen : public CelebrationLooks, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Through the camera's whole flight, a tenth of a second apart: a hundred pieces or more in
// view every time on a 9:16 screen's width (left behind by the camera, the screen emptied
// within 0.4 s), spread over the whole width of a portrait phone and of a landscape desktop
// alike (laid out for a portrait phone only, the rain left the sides of a desktop bare).
TEST_P(ConfettiOnScreen, FillsTheScreenWhileTheCameraFliesAroundTheHouse) {
  Game g(data.path());
  engine::Screen::setSize(GetParam().first, GetParam().second);
  g.load();
  g.step();
  g.playLevel();
  ASSERT_TRUE(g.gc().levelCompleted);
  auto* done = engine::findObjectOfType<game::UILevelCompleted>();
  ASSERT_TRUE(done && done->confetiRain);
  engine::GameObject& rain = done->confetiRain->gameObject();
  int fewest = std::numeric_limits<int>::max();
  int fewestInAStrip = std::numeric_limits<int>::max();
  double when = 0.0, whenStrip = 0.0;
  for (int i = 0; i < 40; ++i) {
    const std::array<int, 8> strips = confettiInView(rain);
    const int seen = std::accumulate(strips.begin(), strips.end(), 0);
    if (seen < fewest) {
      fewest = seen;
      when = i * 0.1;
    }
    const int thinnest = *std::min_element(strips.begin(), strips.end());
    if (i >= 5 && thinnest < fewestInAStrip) {  // once the first pieces have spread
      fewestInAStrip = thinnest;
      whenStrip = i * 0.1;
    }
    g.seconds(0.1);
  }
  // A taller phone than 9:16 sees less of the world across, and so fewer pieces at the same
  // density.
  const float across =
      std::min(1.0f, (static_cast<float>(GetParam().first) / static_cast<float>(GetParam().second)) / (9.0f / 16.0f));
  EXPECT_GE(fewest, 100.0f * across) << "the fewest pieces in view, " << when << " s into the celebration";
  EXPECT_GE(fewestInAStrip, 5) << "the fewest in an eighth of the width, " << whenStrip << " s in";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ConfettiOnScreen,
                         ::testing::Values(std::pair{540, 960}, std::pair{444, 960}, std::pair{1280, 720}),
                         [](const auto& test) {
                           return std::to_string(test.param.first) + "x" + std::to_string(test.param.second);
                         });

// Every sound of a level played by drags as fast as the painter allows, from the first tap
// to the end of the celebration, mixed as the backends mix them: each clip at its volume, all
// of them at the mix gain, each starting where it started in game time. Level 7 has the
// busiest overlaps of the first houses; 12 is the tallest.
class LevelSounds : public CelebrationLooks, public ::testing::WithParamInterface<int> {};
TEST_P(LevelSounds, ALevelsBusiestMomentKeepsHeadroom) {
  {
    engine::Prefs::open(data.path() / "prefs.db");
    engine::Prefs::setInt("level", GetParam());
    engine::Prefs::close();
  }
  Game g(data.path());
  auto* recorder = dynamic_cast<engine::NullAudioBackend*>(&engine::AudioSystem::current()->backend());
  ASSERT_NE(recorder, nullptr);
  recorder->setRecording(true);
  g.load();
  g.step();
  g.playLevel();
  g.seconds(4.0);
  ASSERT_GT(recorder->plays().size(), 20u) << "a level plays a sound on every slide at least";

  constexpr int rate = 44100;
  const double start = recorder->plays().front().time;
  std::vector<float> mix;
  std::map<std::string, std::optional<engine::WavFile>> wavs;
  for (const engine::PlayRecord& play : recorder->plays()) {
    ASSERT_FALSE(play.loop) << play.clip << ": a level's sounds are one-shots";
    auto& wav = wavs[play.clip];
    if (!wav) {
      const auto clip = engine::AudioClip::named(play.clip);
      ASSERT_TRUE(clip) << play.clip;
      std::string error;
      wav = engine::WavFile::parse(clip->wavBytes(), error);
      ASSERT_TRUE(wav) << play.clip << ": " << error;
      ASSERT_EQ(wav->frequency, rate) << play.clip;
    }
    const auto at = static_cast<std::size_t>(std::lround((play.time - start) * rate));
    if (mix.size() < at + wav->frames()) mix.resize(at + wav->frames(), 0.0f);
    for (std::size_t f = 0; f < wav->frames(); ++f)
      mix[at + f] += wav->sample(f, 0) * play.volume * engine::AudioBackend::mixGain;
  }
  const auto loudest =
      std::max_element(mix.begin(), mix.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
  ASSERT_NE(loudest, mix.end());
  // The busiest moment keeps 3 dB of headroom (0.708), as much as one clip has on its own,
  // so that the device's own mixing and resampling never clip either.
  EXPECT_LE(std::abs(*loudest), 0.708f) << "the loudest moment, " << static_cast<double>(loudest - mix.begin()) / rate
                                        << " s in";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSounds, ::testing::Values(1, 7, 12));
}  // namespace
