// Particles are simulated by the render system's advance step, headless as well.

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/NullRenderBackend.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"

using namespace engine;

namespace {

// Drives emitters through a Runtime whose render system has no window, so counts, positions and
// colours are read straight from the particle list. Tests take an emitter from system(), set its
// fields, then call play() or emit(). Particles age, move and appear over time only while the
// runtime runs; emit() adds them at once, which lets several tests check a fresh particle before
// any time has passed.
class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() { rt_.addSystem(RenderSystem::create(nullptr)); }

  // A quiet system with nothing emitted over time unless a test asks for it.
  ParticleSystem* system(bool playOnAwake = false) {
    // The object stays inactive while the component is added and configured, so that its
    // activation at the end already finds the requested playOnAwake and the other fields.
    GameObject* o = GameObject::create("Effect");
    o->setActive(false);
    auto* p = o->addComponent<ParticleSystem>();
    p->playOnAwake = playOnAwake;
    p->emissionRate = 0.0f;
    p->lifetime = 1.0f;
    // Emitters made here share one seed; the reproducibility test relies on it to compare two of
    // them.
    p->seed = 5;
    o->setActive(true);
    return p;
  }

  Runtime rt_;
};

TEST_F(ParticleSystemTest, EmissionRateAndBurstsCountOverACycle) {
  struct Case {
    float rate;
    std::vector<ParticleBurst> bursts;
    double seconds;
    std::size_t expected;
  };
  // Expected counts are rate times seconds plus the bursts already due. For example, 10 per second
  // over 0.5 s gives 5, and the burst of 4 at 0.1 s makes 9. The burst at 0.25 s is still missing
  // after 0.2 s but counted after 0.4 s.
  for (const Case& c :
       {Case{30.0f, {}, 0.5, 15}, Case{0.0f, {{0.0f, 12}}, 0.2, 12}, Case{0.0f, {{0.0f, 5}, {0.25f, 7}}, 0.2, 5},
        Case{0.0f, {{0.0f, 5}, {0.25f, 7}}, 0.4, 12}, Case{10.0f, {{0.1f, 4}}, 0.5, 9}}) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate << ", " << c.bursts.size() << " bursts, " << c.seconds
                                    << " s");
    ParticleSystem* p = system();
    // No case runs longer than 0.5 s, so with these values no particle dies and no cycle repeats:
    // the living count equals the number emitted.
    p->lifetime = 5.0f;
    p->duration = 2.0f;
    p->emissionRate = c.rate;
    p->bursts = c.bursts;
    p->play();
    rt_.runFor(c.seconds);
    EXPECT_NEAR(static_cast<double>(p->particleCount()), static_cast<double>(c.expected), 1.0);
    destroy(&p->gameObject());
    rt_.step();
  }
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsAndOneShotStopsPlayingWhenItsParticlesDie) {
  ParticleSystem* loop = system();
  loop->bursts = {{0.0f, 3}};
  loop->duration = 0.5f;
  // Long enough for the particles of all three cycles to be alive together: 3 times 3 makes 9.
  loop->lifetime = 10.0f;
  loop->play();
  rt_.runFor(1.2);  // cycles start at 0, 0.5 and 1.0
  EXPECT_EQ(loop->particleCount(), 9u);
  EXPECT_TRUE(loop->isPlaying());

  ParticleSystem* once = system();
  once->looping = false;
  once->bursts = {{0.0f, 4}};
  // Emission ends at 0.5 s and the burst lives until 0.8 s. The check at 0.6 s falls between the
  // two, the one at 1.0 s after both.
  once->duration = 0.5f;
  once->lifetime = 0.8f;
  once->play();
  rt_.runFor(0.6);
  EXPECT_FALSE(once->isEmitting());
  EXPECT_TRUE(once->isPlaying()) << "its particles are still alive";
  EXPECT_EQ(once->particleCount(), 4u);
  rt_.runFor(0.4);
  EXPECT_EQ(once->particleCount(), 0u);
  EXPECT_FALSE(once->isPlaying());
}

TEST_F(ParticleSystemTest, StopEmitAndPlayOnAwake) {
  ParticleSystem* p = system();
  // Nothing dies during this part, so the count changes only through emitting, stopping and
  // clearing.
  p->lifetime = 10.0f;
  EXPECT_FALSE(p->isPlaying());
  p->emit(6);
  EXPECT_EQ(p->particleCount(), 6u) << "emit works while stopped";
  p->emissionRate = 60.0f;
  p->play();
  rt_.runFor(0.25);
  const std::size_t running = p->particleCount();
  // The 6 emitted by hand plus 60 per second over 0.25 s come to about 21, so more than 15 shows
  // that play() kept the earlier ones and added to them.
  EXPECT_GT(running, 15u);
  p->stop();
  rt_.runFor(0.25);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(p->particleCount(), running) << "no new particles; the living ones stay";
  // With true, stop also removes the living particles.
  p->stop(true);
  EXPECT_EQ(p->particleCount(), 0u);

  // The cap cuts a request short rather than refusing it: of 50 asked for, 10 appear.
  p->maxParticles = 10;
  p->emit(50);
  EXPECT_EQ(p->particleCount(), 10u);

  ParticleSystem* awake = system(/*playOnAwake=*/true);
  // Set after activation and still effective. The default lifetime of 1 s outlasts the 0.5 s run,
  // so 20 per second leaves about 10 alive.
  awake->emissionRate = 20.0f;
  EXPECT_TRUE(awake->isPlaying());
  rt_.runFor(0.5);
  EXPECT_NEAR(static_cast<double>(awake->particleCount()), 10.0, 1.0);
  awake->gameObject().setActive(false);
  EXPECT_EQ(awake->particleCount(), 0u) << "a hidden effect drops its particles";
  rt_.runFor(0.5);
  EXPECT_EQ(awake->particleCount(), 0u) << "inactive objects are not simulated";
}

TEST_F(ParticleSystemTest, ParticlesLeaveAlongTheShapeAndFall) {
  ParticleSystem* p = system();
  p->gameObject().transform().setLocalPosition({2, 3, 4});
  p->shape = ParticleShape::Cone;
  // Zero angle and radius remove the random spread, so position and direction can be compared with
  // exact values.
  p->angle = 0.0f;
  p->radius = 0.0f;
  p->startSpeed = 5.0f;
  p->emit(1);
  EXPECT_EQ(p->particles()[0].position, glm::vec3(2, 3, 4));
  // A cone emits along the object's up axis; turned 90 degrees about z, that is world -x.
  p->gameObject().transform().setLocalEulerAngles({0, 0, 90});
  p->emit(1);
  EXPECT_NEAR(p->particles()[1].velocity.x, -5.0f, 1e-4f);
  EXPECT_NEAR(p->particles()[1].velocity.y, 0.0f, 1e-4f);

  p->clear();
  p->gameObject().transform().setLocalEulerAngles({0, 0, 0});
  p->gravity = 1.0f;
  p->startSpeed = 0.0f;
  p->emit(1);
  rt_.runFor(0.5);
  // Free fall over 0.5 s is 0.5 * 9.81 * 0.25, about 1.23 units. The factor 0.8 asks for only 0.98
  // of it, leaving room for stepwise integration.
  EXPECT_LT(p->particles()[0].position.y, 3.0f - 0.5f * 9.81f * 0.25f * 0.8f);

  p->clear();
  p->shape = ParticleShape::Sphere;
  p->radius = 0.5f;
  p->startSpeed = 1.0f;
  p->emit(200);
  glm::vec3 mean(0.0f);
  for (const auto& q : p->particles()) {
    EXPECT_LE(glm::distance(q.position, glm::vec3(2, 3, 4)), 0.5f + 1e-4f);
    EXPECT_NEAR(glm::length(q.velocity), 1.0f, 1e-4f);
    mean += q.velocity / 200.0f;
  }
  // The mean of 200 unit vectors is near zero when directions are spread evenly and near 1 when
  // they all agree.
  EXPECT_LT(glm::length(mean), 0.25f) << "a sphere emits in every direction";
}

// Confetti held in front of a flying camera: in local space the particles go where the
// emitter goes and turn with it, yet still fall towards the world's ground; in world space
// they stay where they were emitted.
TEST_F(ParticleSystemTest, LocalParticlesFollowTheirEmitterAndWorldOnesStayBehind) {
  struct Case {
    ParticleSpace space;
    glm::vec3 seenAfterTheMove;  // the particle's world position once the emitter has moved
  } cases[] = {{ParticleSpace::World, {2, 3, 4}}, {ParticleSpace::Local, {12, 3, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.space == ParticleSpace::Local ? "local" : "world");
    ParticleSystem* p = system();
    // With no speed and no time passing between the checks, the move of 10 along x is the only
    // thing that can shift the particle: local goes from 2 to 12, world stays at 2.
    p->simulationSpace = c.space;
    p->radius = 0.0f;
    p->startSpeed = 0.0f;
    p->gameObject().transform().setLocalPosition({2, 3, 4});
    p->emit(1);
    EXPECT_EQ(p->worldPosition(p->particles()[0]), glm::vec3(2, 3, 4));
    p->gameObject().transform().setLocalPosition({12, 3, 4});
    const glm::vec3 seen = p->worldPosition(p->particles()[0]);
    EXPECT_NEAR(glm::distance(seen, c.seenAfterTheMove), 0.0f, 1e-4f) << seen.x << " " << seen.y << " " << seen.z;
    destroy(&p->gameObject());
  }

  // Turned upside down (as the celebration's rain is, so that it emits downwards), a local
  // system emits along its own up axis, which is world down, and still falls world down.
  ParticleSystem* p = system();
  p->simulationSpace = ParticleSpace::Local;
  p->gameObject().transform().setLocalEulerAngles({0, 0, 180});
  p->angle = 0.0f;
  p->radius = 0.0f;
  p->startSpeed = 2.0f;
  p->emit(1);
  const glm::vec3 start = p->worldPosition(p->particles()[0]);
  rt_.runFor(0.1);
  // At speed 2 the particle covers about 0.2 units in 0.1 s.
  EXPECT_LT(p->worldPosition(p->particles()[0]).y, start.y - 0.15f) << "emitted downwards";
  p->clear();
  p->startSpeed = 0.0f;
  p->gravity = 1.0f;
  p->emit(1);
  rt_.runFor(0.5);
  const glm::vec3 fallen = p->worldPosition(p->particles()[0]);
  // This emitter sits at the world origin, so the height itself is the distance fallen. Gravity
  // applied along the emitter's own turned axes would lift the particle to positive y instead.
  EXPECT_LT(fallen.y, -0.5f * 9.81f * 0.25f * 0.8f) << "gravity pulls towards world -y";
  EXPECT_NEAR(fallen.x, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, FadeAndResizeOverALife) {
  ParticleSystem* p = system();
  p->startSize = 0.2f;
  // A fraction of startSize, not a size of its own: at age 0.75 of a 1 s life the drawn size is
  // 0.2 * (1 - 0.5 * 0.75) = 0.125.
  p->endSize = 0.5f;
  p->startColor = {1, 0, 0, 1};
  p->emit(1);
  // A copy, so its age can be set by hand without touching the system's particle.
  Particle q = p->particles()[0];
  EXPECT_FLOAT_EQ(p->drawColor(q).a, 1.0f);
  q.age = 0.75f;
  // A fade running evenly over the whole life would give 0.25 here; 0.5 means that the alpha holds
  // up longer before it drops.
  EXPECT_NEAR(p->drawColor(q).a, 0.5f, 1e-5f);
  EXPECT_NEAR(p->drawSize(q), 0.2f * (1.0f + (0.5f - 1.0f) * 0.75f), 1e-5f);
  p->fadeOut = false;
  EXPECT_FLOAT_EQ(p->drawColor(q).a, 1.0f);
}

TEST_F(ParticleSystemTest, ASeedReproducesTheSameParticles) {
  ParticleSystem* a = system();
  ParticleSystem* b = system();
  for (auto* p : {a, b}) {
    // Shape, colour choice and speed variation all draw on randomness, so equal velocities and
    // colours show that both emitters drew the same values in the same order.
    p->shape = ParticleShape::Sphere;
    p->randomColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    p->speedVariation = 0.5f;
    p->play();
    p->emit(20);
  }
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
    EXPECT_EQ(a->particles()[i].color, b->particles()[i].color);
  }
}

TEST_F(ParticleSystemTest, PrefabFieldsIncludingNamedShapes) {
  std::string error;
  auto prefab = Prefab::fromText("Test/Confetti", R"({
    "components": [ { "type": "ParticleSystem", "shape": "sphere", "renderMode": "cube", "radius": 0.3,
                      "simulationSpace": "local",
                      "randomColors": [[1, 0, 0, 1], [0, 0, 1, 1]], "bursts": [ { "time": 0.5, "count": 40 } ],
                      "looping": false, "playOnAwake": false, "gravity": 0.5 } ] })",
                                 error);
  ASSERT_TRUE(prefab) << error;
  GameObject* o = prefab->instantiate();
  auto* p = o->getComponent<ParticleSystem>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->shape, ParticleShape::Sphere);
  EXPECT_EQ(p->renderMode, ParticleRenderMode::Cube);
  EXPECT_EQ(p->simulationSpace, ParticleSpace::Local);
  EXPECT_EQ(p->randomColors.size(), 2u);
  ASSERT_EQ(p->bursts.size(), 1u);
  EXPECT_EQ(p->bursts[0].count, 40);
  EXPECT_FALSE(p->isPlaying());

  // An unknown shape name fails the whole prefab. The error must give the component's path and
  // list accepted names, which is why "cone" is looked for although the text never mentions it.
  auto bad =
      Prefab::fromText("Test/Bad", R"({"components": [ { "type": "ParticleSystem", "shape": "doughnut" } ]})", error);
  EXPECT_EQ(bad, nullptr);
  EXPECT_NE(error.find("/components/0"), std::string::npos) << error;
  EXPECT_NE(error.find("\"cone\""), std::string::npos) << error;
}

}  // namespace
