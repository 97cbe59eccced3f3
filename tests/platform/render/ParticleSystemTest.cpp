/*
 * Steps a World by fixed frames and checks how many particles a ParticleSystem holds, how they age
 * and when the effect ends. Particles come from bursts and the emission rate while the system
 * plays, or directly from Emit, and world time then moves and expires them. The last test follows
 * them into the vertices of a render pass.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"

namespace prowl {
namespace {

// 32 frames make exactly 0.5 s and 64 exactly 1 s.
constexpr double kFrame = 1.0 / 64.0;  // exact in binary, so counts are exact

class Particles : public ::testing::Test {
 protected:
  // The object is switched off before the component is added, so a test can finish its settings
  // before activation triggers playOnAwake. With the rate set to 0, particles come only from what
  // the test asks for.
  ParticleSystem& Make(bool playOnAwake = false) {
    SceneObject& object = world.CreateObject("Effect");
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.playOnAwake = playOnAwake;
    system.rateOverTime = 0.f;
    return system;
  }
  World world;
};

TEST_F(Particles, BurstsAndContinuousEmissionCountExactly) {
  ParticleSystem& system = Make(true);
  system.bursts = {{0.f, 10}, {0.5f, 5}};
  system.rateOverTime = 16.f;  // a quarter particle a frame
  // The test runs for 2 s in all, so no particle dies and the count is the total emitted.
  system.lifetime = {4.f, 4.f};
  system.duration = 1.f;
  system.looping = false;
  system.Object().SetActive(true);
  EXPECT_TRUE(system.IsPlaying());
  EXPECT_EQ(system.ParticleCount(), 10) << "a burst at 0 comes with Play";
  world.StepFrames(32, kFrame);  // to 0.5 s
  // 10 from the first burst, 5 from the one at 0.5 s, and 32 frames at a quarter particle each, 8.
  EXPECT_EQ(system.ParticleCount(), 10 + 5 + 8);
  world.StepFrames(32, kFrame);  // to 1 s: the cycle ends
  EXPECT_EQ(system.ParticleCount(), 10 + 5 + 16);
  EXPECT_FALSE(system.IsPlaying());
  world.StepFrames(64, kFrame);
  EXPECT_EQ(system.ParticleCount(), 31) << "no emission after the cycle";
}

TEST_F(Particles, LifetimeSizeColourAndGravityOverLife) {
  ParticleSystem& system = Make();
  system.Object().SetActive(true);
  system.speed = {0.f, 0.f};
  system.shapeRadius = 0.f;
  system.gravityModifier = 1.f;
  system.lifetime = {1.f, 1.f};
  system.startSize = {2.f, 2.f};
  system.sizeOverLife = {1.f, 0.f};
  system.startColor = Color(1, 0, 0, 1);
  system.endColor = Color(0, 0, 1, 0);
  system.Object().GetTransform().SetPosition({0, 10, 0});
  system.Emit(3);
  world.StepFrames(32, kFrame);
  ASSERT_EQ(system.ParticleCount(), 3);
  const auto& p = system.Particles()[0];
  // Half a second of gravity gives -4.905.
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-4f);
  // The exact fall after 0.5 s is 1.226, which puts the particle at about 8.774. Adding up 1/64 s
  // steps misses that by about 0.04, hence the margin of 0.1.
  EXPECT_LT(p.position.y, 10.f - 0.5f * 9.81f * 0.25f + 0.1f);
  EXPECT_GT(p.position.y, 10.f - 0.5f * 9.81f * 0.25f - 0.1f);
  // At half its life the size factor is halfway from 1 to 0, so the start size of 2 becomes 1. The
  // colour is mixed the same way, alpha included.
  EXPECT_FLOAT_EQ(system.SizeOf(p), 1.f);
  EXPECT_EQ(system.ColorOf(p), Color(0.5f, 0, 0.5f, 0.5f));
  world.StepFrames(32, kFrame);
  EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(Particles, PausedGameTimeFreezesEffectsAndFinishedOnesRemoveThemselves) {
  ParticleSystem& system = Make(true);
  system.bursts = {{0.f, 4}};
  system.lifetime = {0.25f, 0.25f};
  system.duration = 0.5f;
  system.looping = false;
  system.stopAction = StopAction::Destroy;
  system.Object().SetActive(true);
  // The Ref turns false once its object is destroyed, so it can be tested after the effect is
  // gone.
  Ref<SceneObject> effect(system.Object());
  world.time.timeScale = 0.0;
  // This is a full second of unscaled time, longer than both the lifetime and the cycle, yet
  // nothing may expire.
  world.StepFrames(64, kFrame);
  EXPECT_EQ(system.ParticleCount(), 4);
  world.time.timeScale = 1.0;
  world.StepFrames(16, kFrame);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_TRUE(effect) << "still in its cycle";
  // Together with the 16 frames above this makes 33; the 0.5 s cycle is over at the 32nd, and one
  // more frame is allowed for the removal.
  world.StepFrames(17, kFrame);
  EXPECT_FALSE(effect) << "removed once the cycle ended with no particle left";
}

TEST_F(Particles, EffectsDrawAsCameraFacingQuadsAndNeverTouchTheGameRandom) {
  SceneObject& cameraObject = world.CreateObject("Camera");
  cameraObject.GetTransform().SetPosition({0, 0, -5});
  cameraObject.AddComponent<Camera>();
  // An untouched second world supplies the random value the first should still yield; any draw
  // made by Emit would shift the sequence.
  World reference;
  ParticleSystem& system = Make();
  system.Object().SetActive(true);
  system.Emit(7);
  EXPECT_EQ(world.random.NextBits(), reference.random.NextBits());
  world.Step(kFrame);
  const auto& passes = world.System<RenderSystem>().LastPasses();
  ASSERT_EQ(passes.size(), 1u);
  ASSERT_EQ(passes[0].particles.size(), 1u);
  const auto& vertices = passes[0].particles[0].vertices;
  // 7 particles, each a quad of two triangles with 6 vertices.
  ASSERT_EQ(vertices.size(), 42u);
  // The camera looks along +z: each quad lies in a plane of constant z.
  EXPECT_FLOAT_EQ(vertices[0].position.z, vertices[2].position.z);
  EXPECT_EQ(passes[0].DrawCalls(), 2);  // sky + the effect
}

}  // namespace
}  // namespace prowl
