/*
 * Emits, moves and retires the particles of one effect. Play, Emit and Simulate create them
 * through Spawn, which keeps the list within maxParticles. Simulate moves and removes the living
 * before it emits, so newborn particles first move in the following call. Once a cycle that does
 * not loop has ended and the list is empty, Simulate hands over to Finish for the stop action.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(ParticleSystem);

void ParticleBurst::Register(TypeBuilder<ParticleBurst>& t) {
  t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleSystem::Register(TypeBuilder<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("speed", &ParticleSystem::speed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("sizeOverLife", &ParticleSystem::sizeOverLife)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("aroundCamera", &ParticleSystem::aroundCamera)
      .Field("stopAction", &ParticleSystem::stopAction)
      .Field("material", &ParticleSystem::material);
  t.Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear)
      .Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Awake() {
  // Own sequence per object, fixed by creation order: effects never shift the game's draws.
  random_.Seed(0x9e3779b97f4a7c15ull ^ Object().Serial());
  // Seeding has to come first, because Play may spawn bursts at once and those draw from random_.
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { GetWorld().System<RenderSystem>().Add(*this); }
void ParticleSystem::OnDisable() { GetWorld().System<RenderSystem>().Remove(*this); }

// Restarts the cycle but keeps living particles; a call while already playing changes nothing.
// Resetting finishedCycle_ calls off a stop action still waiting for the last particles. Bursts at
// time 0 fire here because Simulate only takes those strictly later than the time it starts from.
void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0.f;
  emitDebt_ = 0.f;
  finishedCycle_ = false;
  for (const ParticleBurst& burst : bursts) {
    if (burst.time <= 0.f) Spawn(burst.count);
  }
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Spawn(int count) {
  // The list may exceed maxParticles if that was lowered meanwhile, hence the floor of 0. With 490
  // of 500 alive, a request for 25 yields 10 and the rest are dropped, not queued.
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  count = std::clamp(count, 0, room);
  // The whole allowance at once: a system filling up does not grow its list step by step.
  if (count > 0 && particles_.capacity() < static_cast<size_t>(maxParticles)) {
    particles_.reserve(static_cast<size_t>(maxParticles));
  }
  const Transform& transform = GetTransform();
  const bool world = simulationSpace == SimulationSpace::World;
  Vec3 shift(0.f);
  if (const Camera* camera = aroundCamera && world ? Camera::Main(GetWorld()) : nullptr) {
    // Added after the object's own transform, so the shape keeps its orientation and only its
    // centre moves to the camera.
    shift = camera->GetTransform().Position() - transform.Position();
  }
  for (int i = 0; i < count; ++i) {
    Vec3 direction;
    if (shape == ParticleShape::Cone) {
      const float tilt = glm::radians(random_.Range(0.f, std::clamp(coneAngle, 0.f, 180.f)));
      const float around = random_.Range(0.f, 2.f * glm::pi<float>());
      direction = Vec3(std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around));
    } else {
      // Uniform on the sphere: height uniform in [-1, 1] (or [0, 1]) and angle uniform.
      const float y = random_.Range(shape == ParticleShape::Hemisphere ? 0.f : -1.f, 1.f);
      const float around = random_.Range(0.f, 2.f * glm::pi<float>());
      // Radius of the unit sphere's circle at height y, which keeps the direction at length 1: y =
      // 0.6 gives 0.8.
      const float ring = std::sqrt(std::max(0.f, 1.f - y * y));
      direction = Vec3(ring * std::cos(around), y, ring * std::sin(around));
    }
    Particle particle;
    // Position and velocity share one direction, so with positive speeds particles fly outward
    // from the centre.
    particle.position = direction * random_.Range(0.f, std::max(shapeRadius, 0.f));
    particle.velocity = direction * random_.Range(speed.x, speed.y);
    if (world) {
      particle.position = transform.TransformPoint(particle.position) + shift;
      particle.velocity = transform.TransformDirection(particle.velocity);
    }
    // The minimum keeps the divisions by lifetime in SizeOf and ColorOf away from zero.
    particle.lifetime = std::max(random_.Range(lifetime.x, lifetime.y), 1e-3f);
    particle.size = std::max(random_.Range(startSize.x, startSize.y), 0.f);
    particles_.push_back(particle);
  }
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negation so that a NaN step is turned away too.
  if (!(dt > 0.f)) return;
  const bool world = simulationSpace == SimulationSpace::World;
  const Vec3 gravityWorld(0.f, -9.81f * gravityModifier, 0.f);
  // Local particles store velocities in the object's space, so gravity is turned into that space
  // to keep pulling down in the world.
  const Vec3 gravity = world ? gravityWorld : GetTransform().InverseTransformDirection(gravityWorld);
  for (Particle& particle : particles_) {
    particle.age += dt;
    particle.velocity += gravity * dt;
    particle.position += particle.velocity * dt;
  }
  // Removing the dead before emitting frees their room under maxParticles for this step's
  // newborns.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (playing_) {
    const float cycle = std::max(duration, 1e-3f);
    const float before = cycleTime_;
    cycleTime_ += dt;
    for (const ParticleBurst& burst : bursts) {
      // The window leaves out its start and includes its end, so a burst on the border of two
      // steps fires in only one of them.
      if (burst.time > before && burst.time <= std::min(cycleTime_, cycle)) Spawn(burst.count);
    }
    const float emitting = std::min(cycleTime_, cycle) - std::min(before, cycle);
    emitDebt_ += std::max(rateOverTime, 0.f) * emitting;
    // Whole particles are emitted and the fraction carried over: at 10 per second and steps of
    // 0.016 s the debt grows by 0.16, reaches 1.12 on the seventh step, emits one and keeps 0.12.
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Spawn(due);
    if (cycleTime_ >= cycle) {
      if (looping) {
        // Keeps the overshoot: a 2 s cycle reaching 2.1 goes on from 0.1. Bursts up to that time
        // must fire here, as the next step only looks beyond it.
        cycleTime_ = std::fmod(cycleTime_, cycle);
        for (const ParticleBurst& burst : bursts) {
          if (burst.time <= cycleTime_) Spawn(burst.count);
        }
      } else {
        playing_ = false;
        finishedCycle_ = true;
      }
    }
  }
  // Stands outside the playing branch because the last particles usually die in later calls, when
  // playing_ is already false.
  if (finishedCycle_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
  // Reset first, so the action runs once per finished cycle.
  finishedCycle_ = false;
  switch (stopAction) {
    case StopAction::None: break;
    case StopAction::Disable: Object().SetActive(false); break;
    // Simulate touches no member after Finish returns; keep it so, since the object has been given
    // up here.
    case StopAction::Destroy: GetWorld().Destroy(Object()); break;
  }
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
  return simulationSpace == SimulationSpace::World ? particle.position
                                                   : GetTransform().TransformPoint(particle.position);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  const float t = std::clamp(particle.age / particle.lifetime, 0.f, 1.f);
  // Interpolates the factor, not the size: a particle born at 0.4 with factors 1 and 0.2 measures
  // 0.4 * 0.6 = 0.24 at half its life.
  return particle.size * (sizeOverLife.x + (sizeOverLife.y - sizeOverLife.x) * t);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  const float t = std::clamp(particle.age / particle.lifetime, 0.f, 1.f);
  return Color(startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
               startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t);
}

}  // namespace prowl
