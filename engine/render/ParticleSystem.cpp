/*
 * Emits, moves and retires particles on the CPU, and maps the effect's enum settings to and from
 * JSON names. play() opens a cycle; each simulate() ages and moves the living particles, drops the
 * expired ones, then walks the cycle clock and passes bursts and the steady rate to emit().
 * emitOne() fixes a particle's start values from the shape and the system's own generator, so the
 * order of random draws is part of a reproducible effect. The draw helpers derive colour, size and
 * world position from a particle without changing it.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/EnabledList.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

const std::vector<ParticleSystem*>& ParticleSystem::enabledInScene() {
  return EnabledList<ParticleSystem>::instance().items();
}

ParticleSystem::~ParticleSystem() { EnabledList<ParticleSystem>::instance().remove(this); }

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float gravityAcceleration = 9.81f;

// Systems without a seed of their own still get a reproducible sequence per run: the
// sequence starts over with every new runtime, so a run's confetti does not depend on what an
// earlier runtime of the same process played.
constexpr std::uint32_t firstAutomaticSeed = 0x9e3779b9u;
// Shared by every system whose seed is 0, so their sequences depend on the order in which they ask
// for one.
std::uint32_t automaticSeed = firstAutomaticSeed;
void restartAutomaticSeeds() { automaticSeed = firstAutomaticSeed; }

std::uint32_t nextAutomaticSeed() {
  // The static initialiser registers the reset hook once, on the first call; the comma expression
  // only supplies a value to store.
  static const bool hooked = (Runtime::addResetHook(&restartAutomaticSeeds), true);
  (void)hooked;
  // Unsigned arithmetic wraps modulo 2^32, so the overflow here is well defined.
  automaticSeed = automaticSeed * 1664525u + 1013904223u;
  return automaticSeed;
}

}  // namespace

void ParticleSystem::awake() {
  if (!seeded_) {
    rng_.seed64(seed != 0 ? seed : nextAutomaticSeed());
    seeded_ = true;
  }
}

// Despite its name, playOnAwake takes effect at every enable, so switching an effect off and on
// restarts it.
void ParticleSystem::onEnable() {
  EnabledList<ParticleSystem>::instance().add(this);
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  // Clearing here means a system enabled again starts without leftovers from before.
  stop(true);
  EnabledList<ParticleSystem>::instance().remove(this);
}

// A non-zero seed is applied again, so each restart draws the same random numbers. Particles still
// alive are kept.
void ParticleSystem::play() {
  if (seed != 0) rng_.seed64(seed);
  seeded_ = true;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0f;
  emissionDebt_ = 0.0f;
}

void ParticleSystem::stop(bool clearParticles) {
  emitting_ = false;
  playing_ = false;
  if (clearParticles) particles_.clear();
}

// Scales value by a random factor around 1: value 2 with variation 0.25 gives 1.5 to 2.5. Clamping
// the variation to 1 keeps the factor from going negative. Without variation no random number is
// drawn.
float ParticleSystem::vary(float value, float variation) {
  const float v = std::clamp(variation, 0.0f, 1.0f);
  return v > 0.0f ? value * rng_.range(1.0f - v, 1.0f + v) : value;
}

void ParticleSystem::emit(int count) {
  if (!seeded_) {
    rng_.seed64(seed != 0 ? seed : nextAutomaticSeed());
    seeded_ = true;
  }
  for (int i = 0; i < count; ++i) emitOne();
}

void ParticleSystem::emitOne() {
  // A negative maxParticles counts as 0; cast directly it would become a huge limit. A full system
  // returns before drawing random numbers, and the particle is dropped, not postponed.
  if (particles_.size() >= static_cast<std::size_t>(std::max(maxParticles, 0))) return;
  glm::vec3 localPosition(0.0f);
  glm::vec3 direction(0.0f, 1.0f, 0.0f);
  switch (shape) {
    case ParticleShape::Cone: {
      // The square root spreads points evenly over the disc's area: a draw of 0.25 gives half the
      // radius, and that inner disc holds a quarter of the area.
      const float r = radius * std::sqrt(rng_.range(0.0f, 1.0f));
      const float around = rng_.range(0.0f, 2.0f * pi);
      localPosition = {r * std::cos(around), 0.0f, r * std::sin(around)};
      // Uniform over the spherical cap of the cone's opening.
      const float cosLimit = std::cos(glm::radians(std::clamp(angle, 0.0f, 180.0f)));
      const float cosA = rng_.range(cosLimit, 1.0f);
      // Rounding can push the difference slightly below zero, which would make the square root
      // NaN.
      const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
      const float phi = rng_.range(0.0f, 2.0f * pi);
      direction = {sinA * std::cos(phi), cosA, sinA * std::sin(phi)};
      break;
    }
    case ParticleShape::Sphere: {
      // A uniform height with a uniform angle around the axis gives directions spread evenly over
      // the sphere, without crowding at the poles.
      const float z = rng_.range(-1.0f, 1.0f);
      const float phi = rng_.range(0.0f, 2.0f * pi);
      const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
      direction = {s * std::cos(phi), z, s * std::sin(phi)};
      // The cube root does for volume what the square root does for the disc: a draw of 0.125
      // gives half the radius. Particles fly straight away from the centre.
      localPosition = direction * (radius * std::cbrt(rng_.range(0.0f, 1.0f)));
      break;
    }
    case ParticleShape::Box:
      localPosition = {rng_.range(-0.5f, 0.5f) * boxSize.x, rng_.range(-0.5f, 0.5f) * boxSize.y,
                       rng_.range(-0.5f, 0.5f) * boxSize.z};
      break;
  }
  const Transform& t = transform();
  Particle p;
  if (simulationSpace == ParticleSpace::Local) {
    // The emitter's frame has no scale: the emitter's scale sizes the shape, not the motion.
    p.position = t.lossyScale() * localPosition;
    p.velocity = direction * vary(startSpeed, speedVariation);
  } else {
    // The emitter's scale reaches the position but not the velocity, as in local space.
    p.position = t.transformPoint(localPosition);
    p.velocity = t.rotation() * direction * vary(startSpeed, speedVariation);
  }
  p.color = randomColors.empty()
                ? startColor
                : randomColors[static_cast<std::size_t>(rng_.range(0, static_cast<int>(randomColors.size())))];
  p.size = vary(startSize, sizeVariation);
  // The floor keeps the age / lifetime divisions in the draw helpers away from zero.
  p.lifetime = std::max(vary(lifetime, lifetimeVariation), 1e-3f);
  if (renderMode == ParticleRenderMode::Cube) {
    p.rotation =
        glm::quat(glm::vec3(rng_.range(0.0f, 2.0f * pi), rng_.range(0.0f, 2.0f * pi), rng_.range(0.0f, 2.0f * pi)));
    // Each axis gets its own speed within plus or minus spin: 90 degrees per second gives about
    // -1.57 to 1.57 radians.
    const float w = glm::radians(spin);
    p.angularVelocity = {rng_.range(-w, w), rng_.range(-w, w), rng_.range(-w, w)};
  }
  particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  // Living particles first, so that the ones emitted below start at the emitter.
  glm::vec3 pull(0.0f, -gravity * gravityAcceleration * dt, 0.0f);
  // Local velocities are in the emitter's frame, so world gravity is turned into that frame; under
  // an emitter turned upside down it pulls along local +y.
  if (simulationSpace == ParticleSpace::Local) pull = glm::inverse(transform().rotation()) * pull;
  // Clamped so that strong drag stops a particle instead of reversing it: drag 2 keeps 0.8 of the
  // velocity over 0.1 s, and 0 over a full second.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (auto& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so the move below already uses this step's gravity and
    // drag.
    p.velocity = (p.velocity + pull) * keep;
    p.position += p.velocity * dt;
    if (p.angularVelocity != glm::vec3(0.0f))
      p.rotation = glm::normalize(glm::quat(p.angularVelocity * dt) * p.rotation);
  }
  // Survivors have an age below their lifetime, so the space they leave is free before emission
  // checks maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  // A zero duration would give steps of zero length that never use up the remaining time.
  const float cycle = std::max(duration, 0.01f);
  float remaining = dt;
  // Each pass covers the rest of the step or the rest of the cycle, whichever ends first.
  for (int guard = 0; emitting_ && remaining > 0.0f && guard < 10000; ++guard) {
    // With a cycle of 1 s, a clock at 0.75 and dt 0.5, the first pass covers 0.25 s to the cycle's
    // end and the second 0.25 s of the next cycle.
    const float step = std::min(remaining, cycle - cycleTime_);
    const float end = cycleTime_ + step;
    for (const auto& b : bursts) {
      // The window includes its start and excludes its end, so a burst at time 0 fires in the
      // first pass and one on a step boundary does not fire twice. Bursts at or after the cycle's
      // end do not fire.
      if (b.time >= cycleTime_ && b.time < end && b.time < cycle) emit(b.count);
    }
    // Carries the fraction of a particle over to later steps: at 10 per second and steps of 0.25 s
    // the debt is 2.5, so 2 are emitted and 0.5 stays; the next step reaches 3 and emits 3.
    emissionDebt_ += std::max(emissionRate, 0.0f) * step;
    const int whole = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(whole);
    emit(whole);
    cycleTime_ = end;
    remaining -= step;
    // The tolerance absorbs rounding in the summed clock, which could otherwise leave a sliver of
    // a cycle for another pass.
    if (cycleTime_ >= cycle - 1e-6f) {
      if (looping) {
        cycleTime_ = 0.0f;
      } else {
        emitting_ = false;
      }
    }
  }
  // A one-shot counts as playing until its last particle is gone, including those added by emit().
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

glm::vec4 ParticleSystem::drawColor(const Particle& p) const {
  glm::vec4 c = p.color;
  // Full alpha up to half the lifetime, then a linear fall: at three quarters the factor is 0.25 *
  // 2 = 0.5.
  if (fadeOut) c.a *= std::clamp((1.0f - p.age / p.lifetime) * 2.0f, 0.0f, 1.0f);
  return c;
}

// Leaves out the emitter's scale, because emitOne() has already applied it to local positions.
glm::mat4 ParticleSystem::spaceToWorld() const {
  if (simulationSpace == ParticleSpace::World) return glm::mat4(1.0f);
  const Transform& t = transform();
  return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

glm::vec3 ParticleSystem::worldPosition(const Particle& p) const {
  return glm::vec3(spaceToWorld() * glm::vec4(p.position, 1.0f));
}

float ParticleSystem::drawSize(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // Linear from 1 to endSize: size 0.1 with endSize 3 is drawn at 0.2 halfway through its life.
  return p.size * (1.0f + (endSize - 1.0f) * t);
}

// Registers settings only; living particles, the cycle clock and the generator's state are not
// fields.
void ParticleSystem::registerType(ComponentRegistry& registry) {
  registry.add<ParticleSystem>("ParticleSystem")
      .field("startColor", &ParticleSystem::startColor)
      .field("randomColors", &ParticleSystem::randomColors)
      .field("startSize", &ParticleSystem::startSize)
      .field("sizeVariation", &ParticleSystem::sizeVariation)
      .field("endSize", &ParticleSystem::endSize)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("speedVariation", &ParticleSystem::speedVariation)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("lifetimeVariation", &ParticleSystem::lifetimeVariation)
      .field("gravity", &ParticleSystem::gravity)
      .field("drag", &ParticleSystem::drag)
      .field("emissionRate", &ParticleSystem::emissionRate)
      .field("bursts", &ParticleSystem::bursts)
      .field("shape", &ParticleSystem::shape)
      .field("angle", &ParticleSystem::angle)
      .field("radius", &ParticleSystem::radius)
      .field("boxSize", &ParticleSystem::boxSize)
      .field("looping", &ParticleSystem::looping)
      .field("duration", &ParticleSystem::duration)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("renderMode", &ParticleSystem::renderMode)
      .field("simulationSpace", &ParticleSystem::simulationSpace)
      .field("fadeOut", &ParticleSystem::fadeOut)
      .field("spin", &ParticleSystem::spin)
      .field("seed", &ParticleSystem::seed);
}

// ---- field codecs ----------------------------------------------------------------------

namespace {
// A value that is not a string fails like an unknown name, with an error listing the accepted
// names.
template <class E, std::size_t N>
bool checkName(const Json& j, const std::pair<const char*, E> (&names)[N], std::string& error) {
  if (j.is_string()) {
    for (const auto& [n, v] : names)
      if (j.get<std::string>() == n) return true;
  }
  error = "expected one of";
  for (const auto& [n, v] : names) error += std::string(" \"") + n + "\"";
  return false;
}
// Leaves `out` as it was when the value is not a string or matches no name.
template <class E, std::size_t N>
void readName(E& out, const Json& j, const std::pair<const char*, E> (&names)[N]) {
  if (!j.is_string()) return;
  for (const auto& [n, v] : names)
    if (j.get<std::string>() == n) out = v;
}
template <class E, std::size_t N>
Json writeName(E value, const std::pair<const char*, E> (&names)[N]) {
  for (const auto& [n, v] : names)
    if (v == value) return n;
  // A value missing from the table is written as the table's first name.
  return names[0].first;
}

// These strings are the file format: renaming one makes files that use the old name fail the
// check.
const std::pair<const char*, ParticleShape> shapeNames[] = {
    {"cone", ParticleShape::Cone}, {"sphere", ParticleShape::Sphere}, {"box", ParticleShape::Box}};
const std::pair<const char*, ParticleRenderMode> modeNames[] = {{"billboard", ParticleRenderMode::Billboard},
                                                                {"cube", ParticleRenderMode::Cube}};
const std::pair<const char*, ParticleSpace> spaceNames[] = {{"world", ParticleSpace::World},
                                                            {"local", ParticleSpace::Local}};
}  // namespace

bool FieldCodec<ParticleShape>::check(const Json& j, const FieldCheckContext&, std::string& error) {
  return checkName(j, shapeNames, error);
}
void FieldCodec<ParticleShape>::read(ParticleShape& out, const Json& j, const FieldReadContext&) {
  readName(out, j, shapeNames);
}
Json FieldCodec<ParticleShape>::write(const ParticleShape& v, const FieldWriteContext&) {
  return writeName(v, shapeNames);
}

bool FieldCodec<ParticleRenderMode>::check(const Json& j, const FieldCheckContext&, std::string& error) {
  return checkName(j, modeNames, error);
}
void FieldCodec<ParticleRenderMode>::read(ParticleRenderMode& out, const Json& j, const FieldReadContext&) {
  readName(out, j, modeNames);
}
Json FieldCodec<ParticleRenderMode>::write(const ParticleRenderMode& v, const FieldWriteContext&) {
  return writeName(v, modeNames);
}

bool FieldCodec<ParticleSpace>::check(const Json& j, const FieldCheckContext&, std::string& error) {
  return checkName(j, spaceNames, error);
}
void FieldCodec<ParticleSpace>::read(ParticleSpace& out, const Json& j, const FieldReadContext&) {
  readName(out, j, spaceNames);
}
Json FieldCodec<ParticleSpace>::write(const ParticleSpace& v, const FieldWriteContext&) {
  return writeName(v, spaceNames);
}

}  // namespace engine
