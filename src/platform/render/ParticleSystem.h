#pragma once
// Effects (celebration sparkles, splashes, dust): small camera-facing quads
// emitted from a shape around the object, in bursts and continuously, that
// move, fall with gravity, grow or shrink and change colour over their life.
// Particles live in world space (they stay behind when the object moves) or
// in the object's space. Simulated in game time (paused at time scale 0),
// with the system's own random sequence (the game's random draws are not
// touched), so headless runs are exact.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"

namespace prowl {

struct ParticleBurst {
  PROWL_RECORD(ParticleBurst)
  float time = 0.f;  // (s) into each cycle
  int count = 10;
  static void Register(TypeBuilder<ParticleBurst>& t);
};

// Where particles start and which way they go: Sphere (any direction from
// the centre), Hemisphere (upper half, +y of the object), Cone (within
// coneAngle of the object's +y).
enum class ParticleShape { Sphere, Hemisphere, Cone };
PROWL_ENUM(ParticleShape, {"Sphere", 0}, {"Hemisphere", 1}, {"Cone", 2})

enum class SimulationSpace { World, Local };
PROWL_ENUM(SimulationSpace, {"World", 0}, {"Local", 1})

// What happens when a non-looping system has finished and its last particle died.
enum class StopAction { None, Disable, Destroy };
PROWL_ENUM(StopAction, {"None", 0}, {"Disable", 1}, {"Destroy", 2})

class ParticleSystem : public Component {
  PROWL_COMPONENT(ParticleSystem, Component)

 public:
  struct Particle {
    Vec3 position{0.f};  // world or local, by simulationSpace
    Vec3 velocity{0.f};  // (m/s)
    float age = 0.f;     // (s)
    float lifetime = 1.f;
    float size = 1.f;  // (m) at birth
  };

  float duration = 2.f;  // (s) one cycle
  bool looping = true;
  bool playOnAwake = true;
  Vec2 lifetime{1.f, 1.5f};      // (s) each particle's, drawn between the two
  Vec2 speed{1.f, 3.f};          // (m/s) at birth
  Vec2 startSize{0.2f, 0.4f};    // (m)
  Vec2 sizeOverLife{1.f, 0.2f};  // size factor at birth and at death
  Color startColor{1.f, 1.f, 1.f, 1.f};
  Color endColor{1.f, 1.f, 1.f, 0.f};  // colour at death (alpha fades out)
  float gravityModifier = 0.f;         // times 9.81 m/s2 downward
  float rateOverTime = 10.f;           // particles per second while playing
  std::vector<ParticleBurst> bursts;
  int maxParticles = 500;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0.1f;  // (m) start positions within this radius
  float coneAngle = 25.f;    // (degrees)
  SimulationSpace simulationSpace = SimulationSpace::World;
  // World space: emit around the main camera instead of this object (dust
  // and motes that keep up with the player and stay where they were born).
  bool aroundCamera = false;
  StopAction stopAction = StopAction::None;
  AssetRef<Material> material;  // none: soft round dots, blended

  void Play();
  // Stops emitting; living particles finish their lives.
  void Stop();
  void Clear();
  // Emits n particles now, playing or not.
  void Emit(int count);
  bool IsPlaying() const { return playing_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Position of a particle in world space.
  Vec3 WorldPosition(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;
  Color ColorOf(const Particle& particle) const;

  // Advances by dt game seconds (the RenderSystem calls it once a frame).
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeBuilder<ParticleSystem>& t);

 private:
  void Spawn(int count);
  void Finish();

  std::vector<Particle> particles_;
  Random random_;
  float cycleTime_ = 0.f;
  float emitDebt_ = 0.f;  // fractional particles owed to rateOverTime
  bool playing_ = false;
  bool finishedCycle_ = false;
};

}  // namespace prowl
