// Swimming: the splash and the switch to the swim controls below the
// surface, the lift back onto the ground controls near it, the water's fog
// and light while the camera is under, and the attack freeze put back as it
// was found.

#include "MovementFixture.h"
#include "movement/PlayerInputControllerC.h"
#include "movement/UnderwaterC.h"
#include "movement/UnderwaterControllerC.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace prowl::test {
namespace {

class Swimming : public MovementTest {
 protected:
  // A lake with its surface at y = 0 and its floor 3 m down; the player
  // stands on a ledge at the surface, the camera above it.
  Swimming() {
    Box("LakeFloor", Vec3(0.f, -3.5f, 0.f), Vec3(100.f, 1.f, 100.f));
    ledge = &Box("Ledge", Vec3(0.f, -0.5f, 0.f), Vec3(4.f, 1.f, 4.f));
    SceneObject& environment = world.CreateObject("Environment");
    auto& settings = environment.AddComponent<RenderSettings>();
    settings.fog = true;
    settings.fogColor = Color(0.66f, 0.75f, 0.69f, 1.f);
    settings.fogDensity = 0.014f;
    SceneObject& sun = world.CreateObject("Sun");
    light = &sun.AddComponent<Light>();
    light->color = Color(1.f, 0.94f, 0.82f, 1.f);
    light->intensity = 1.05f;
    eye = &world.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform().SetPosition(Vec3(0.f, 2.f, -3.f));
    eye->AddComponent<Camera>();

    motor = &Creature(Vec3(0.f, 0.05f, 0.f), "Player");
    SceneObject& player = motor->Object();
    input = &player.AddComponent<PlayerInputControllerC>();
    attack = &player.AddComponent<AttackStandIn>();
    swimmer = &player.AddComponent<UnderwaterControllerC>();
    swimmer->SetEnabled(false);

    SceneObject& lake = world.CreateObject("Lake");
    splash = &world.CreateTemplate("Splash");
    water = &lake.AddComponent<UnderwaterC>();
    water->mainLight = Ref<SceneObject>(sun);
    water->hitEffect = Ref<SceneObject>(*splash);
    Settle(*motor);
  }

  int Splashes() const {
    int count = 0;
    for (const SceneObject* object : world.Objects()) count += object->Name() == "Splash";
    return count;
  }
  float Feet() const { return motor->GetTransform().Position().y; }
  // Drops the player off its ledge into the lake; the game time it passed 0.4 m below the surface.
  double Dive() {
    ledge->SetEnabled(false);
    for (int i = 0; i < 200 && Feet() >= -water->surfaceEnterPlus; ++i) Step();
    return world.time.time;
  }

  BoxCollider* ledge = nullptr;
  Light* light = nullptr;
  SceneObject* eye = nullptr;
  SceneObject* splash = nullptr;
  CharacterMotorC* motor = nullptr;
  PlayerInputControllerC* input = nullptr;
  AttackStandIn* attack = nullptr;
  UnderwaterControllerC* swimmer = nullptr;
  UnderwaterC* water = nullptr;
};

TEST_F(Swimming, ADiveSplashesOnceAndSwimsADivingTimeAfterPassingTheEntryDepth) {
  const double passed = Dive();
  Step();
  EXPECT_EQ(Splashes(), 1);
  EXPECT_TRUE(water->onEnter);
  double switched = -1.0;
  for (int i = 0; i < 100 && switched < 0.0; ++i) {
    Step();
    if (swimmer->Enabled()) switched = world.time.time;
  }
  EXPECT_NEAR(switched - passed, water->divingTime, kFrame + 1e-6);
  EXPECT_EQ(Splashes(), 1);  // one splash per entry, not one per frame of the dive
  EXPECT_TRUE(water->onUnderwater);
  EXPECT_FALSE(motor->Enabled());
  EXPECT_FALSE(input->Enabled());
  EXPECT_TRUE(attack->frozen);
  EXPECT_FLOAT_EQ(swimmer->surfaceExit, -0.95f - 0.7f);
}

TEST_F(Swimming, RisingNearTheSurfaceLiftsTheSwimmerOutOntoTheGroundControls) {
  Dive();
  Step(60);
  ASSERT_TRUE(swimmer->Enabled());
  SetButton("Jump", true);  // swims up at swimSpeed
  for (int i = 0; i < 100 && Feet() <= -water->surfaceExitPlus; ++i) Step();
  SetButton("Jump", false);
  Step();
  EXPECT_TRUE(water->jumping);
  const float start = Feet();
  Step(10);  // the 0.2 s lift at 6 m/s
  EXPECT_FALSE(water->jumping);
  EXPECT_NEAR(Feet() - start, 6.f * 0.2f, 0.25f);
  EXPECT_TRUE(motor->Enabled());
  EXPECT_TRUE(input->Enabled());
  EXPECT_FALSE(swimmer->Enabled());
  EXPECT_FALSE(water->onUnderwater);
  EXPECT_FALSE(attack->frozen);
}

TEST_F(Swimming, TheAttackFreezeComesBackAsTheWaterFoundIt) {
  attack->frozen = true;  // no attack point: never takes input
  Dive();
  Step(60);
  ASSERT_TRUE(swimmer->Enabled());
  SetButton("Jump", true);
  for (int i = 0; i < 100 && !water->jumping; ++i) Step();
  SetButton("Jump", false);
  Step(15);
  ASSERT_FALSE(swimmer->Enabled());
  EXPECT_TRUE(attack->frozen);
}

TEST_F(Swimming, TheCameraUnderTheSurfaceSeesTheWatersFogAndLightThenExactlyTheScenes) {
  const RenderSettings& scene = RenderSettings::Current(world);
  const Color fogColor = scene.fogColor;
  const float fogDensity = scene.fogDensity;
  const Color lightColor = light->color;
  const float intensity = light->intensity;

  eye->GetTransform().SetPosition(Vec3(0.f, -0.5f, -3.f));
  Step();
  EXPECT_TRUE(scene.fog);
  EXPECT_EQ(scene.fogColor, Color(0.f, 0.4f, 0.7f, 0.6f));
  EXPECT_FLOAT_EQ(scene.fogDensity, 0.04f);
  EXPECT_FLOAT_EQ(light->intensity, 0.5f);
  EXPECT_EQ(light->color, Color(0.f, 0.4f, 0.7f, 0.6f));

  eye->GetTransform().SetPosition(Vec3(0.f, 2.f, -3.f));
  Step();
  EXPECT_TRUE(scene.fog);
  EXPECT_EQ(scene.fogColor, fogColor);
  EXPECT_EQ(scene.fogDensity, fogDensity);
  EXPECT_EQ(light->color, lightColor);
  EXPECT_EQ(light->intensity, intensity);
}

}  // namespace
}  // namespace prowl::test
