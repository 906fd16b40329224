#pragma once
// A CPU particle effect: paint drops, confetti, puffs. Particles live in world space (they
// stay where they were emitted when the emitter moves on) and are simulated by the
// RenderSystem's advance step with the frame's game time, also in headless runs.
//
// Emission: `emissionRate` particles per second while playing, plus `bursts` at given times
// of each cycle of `duration` seconds; a looping system starts a new cycle at the end of
// the last, a one-shot stops emitting and stops playing once its last particle has died.
// `emit(n)` adds particles at once whether playing or not.
//
// Shapes, in the object's own axes: "cone" emits from a disc of `radius` in the xz plane
// along +y, spread by up to `angle` degrees; "sphere" from inside a ball of `radius` in every
// direction; "box" from inside a box of `boxSize` along +y.
//
// Space: in "world" (the default) particles stay where they were emitted when the emitter
// moves on; in "local" they live in the emitter's frame (its position and rotation) and go
// where it goes, as confetti held in front of a flying camera must. Gravity pulls towards
// world -y in both.
//
// Drawing: "billboard" draws each particle as a round soft dot facing the camera; "cube" as
// a small lit tumbling cube (confetti). Colours fade out over the second half of a life when
// `fadeOut` is set, and sizes go from startSize to startSize * endSize.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Random.hpp"

namespace engine {

enum class ParticleShape { Cone, Sphere, Box };
enum class ParticleRenderMode { Billboard, Cube };
enum class ParticleSpace { World, Local };

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 10;
  template <class V>
  static void describe(V& v) {
    v("time", &ParticleBurst::time);
    v("count", &ParticleBurst::count);
  }
};

// Position, velocity and rotation are in the system's space: world, or the emitter's frame.
struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec4 color{1.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 angularVelocity{0.0f};  // radians per second about each axis
  float size = 0.1f;
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleSystem : public Component {
 public:
  glm::vec4 startColor{1.0f};
  // When not empty, each particle takes one of these at random instead of startColor.
  std::vector<glm::vec4> randomColors;
  float startSize = 0.1f;
  float sizeVariation = 0.0f;  // 0..1: the size varies by up to this fraction either way
  float endSize = 1.0f;        // size at the end of a life, as a multiple of the start size
  float startSpeed = 2.0f;
  float speedVariation = 0.0f;
  float lifetime = 1.0f;
  float lifetimeVariation = 0.0f;
  // Multiples of 9.81 m/s^2, pulling towards world -y.
  float gravity = 0.0f;
  // Fraction of the speed lost per second.
  float drag = 0.0f;
  float emissionRate = 10.0f;
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float angle = 25.0f;
  float radius = 0.1f;
  glm::vec3 boxSize{1.0f};
  bool looping = true;
  float duration = 1.0f;
  bool playOnAwake = true;
  int maxParticles = 1000;
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  ParticleSpace simulationSpace = ParticleSpace::World;
  bool fadeOut = true;
  // Largest tumbling speed of cube particles, degrees per second.
  float spin = 360.0f;
  // 0: a different sequence for every system; otherwise a reproducible one.
  std::uint32_t seed = 0;

  void setStartColor(const glm::vec4& c) { startColor = c; }

  // Starts (or restarts) a cycle from its beginning.
  void play();
  // Stops emitting; living particles finish their lives unless `clearParticles`.
  void stop(bool clearParticles = false);
  void clear() { particles_.clear(); }
  // From play() until stop(), or for a one-shot until its cycle is over and every particle
  // has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  void emit(int count);
  std::size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances emission and every particle by `dt` seconds of game time.
  void simulate(float dt);

  // The colour and size a particle is drawn with now (after fading and resizing).
  glm::vec4 drawColor(const Particle& p) const;
  float drawSize(const Particle& p) const;
  // From the system's space to the world: the emitter's position and rotation in "local",
  // the identity in "world".
  glm::mat4 spaceToWorld() const;
  glm::vec3 worldPosition(const Particle& p) const;

  static void registerType(ComponentRegistry& registry);
  // The enabled ParticleSystems on active objects, in the scene's order (see EnabledList.hpp).
  static const std::vector<ParticleSystem*>& enabledInScene();
  ~ParticleSystem() override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void emitOne();
  float vary(float value, float variation);

  std::vector<Particle> particles_;
  // Its own generator: particles must not use up the game's seeded random sequence.
  Rng rng_;
  bool seeded_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float emissionDebt_ = 0.0f;
};

template <>
struct FieldCodec<ParticleShape> {
  static bool check(const Json& j, const FieldCheckContext& ctx, std::string& error);
  static void read(ParticleShape& out, const Json& j, const FieldReadContext& ctx);
  static Json write(const ParticleShape& v, const FieldWriteContext& ctx);
};

template <>
struct FieldCodec<ParticleRenderMode> {
  static bool check(const Json& j, const FieldCheckContext& ctx, std::string& error);
  static void read(ParticleRenderMode& out, const Json& j, const FieldReadContext& ctx);
  static Json write(const ParticleRenderMode& v, const FieldWriteContext& ctx);
};

template <>
struct FieldCodec<ParticleSpace> {
  static bool check(const Json& j, const FieldCheckContext& ctx, std::string& error);
  static void read(ParticleSpace& out, const Json& j, const FieldReadContext& ctx);
  static Json write(const ParticleSpace& v, const FieldWriteContext& ctx);
};

}  // namespace engine
