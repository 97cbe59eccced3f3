// Riding in "RideTest" through the real executable: board the beetle at
// 0.5 s, ride it forward from 2 s to 4 s, get off with Jump at 5 s; the
// same run cut at 1, 4, 6.25 and 6.5 s.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "RunProcess.h"
#include "SceneDump.h"
#include "support/TempFolder.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;

// Each moment examined comes from a new process that plays the scene from its beginning and stops
// at the given second, so a test compares separate runs as if they were one. That holds only
// because the frame time and the seed are fixed and the same timeline is used. Dump performs a run
// and returns the parsed scene, and the other helpers pick single facts out of it. Fields returns
// a reference into that scene, so the dump must outlive it.
class RideRun : public ::testing::Test {
 protected:
  Json Dump(const std::string& seconds, const std::string& scene = "RideTest",
            const std::string& timeline = PROWL_RIDE_TIMELINE) {
    // Scene and second name the folder, as in DiveTest-4, so no run starts from data saved by
    // another. It must exist before the run, because the shortened timeline is written into it
    // too.
    const std::filesystem::path data = folder.Path() / (scene + "-" + seconds);
    std::filesystem::create_directories(data);
    const ProcessResult run =
        RunProcess(PROWL_BINARY,
                   {"--headless", "--content", PROWL_GAME_CONTENT, "--scene", scene, "--data-dir", data.string(),
                    "--dt", "0.015625", "--seed", "1", "--seconds", seconds, "--input",
                    TimelineBefore(timeline, std::stod(seconds), data / "run.timeline").string(), "--dump", "scene"});
    EXPECT_EQ(run.status, 0) << run.err;
    Json dump = Json::parse(run.out, nullptr, false);
    // A scene dump is long, so only its first 400 characters are printed.
    EXPECT_FALSE(dump.is_discarded()) << run.out.substr(0, 400);
    return dump;
  }
  static const Json& Fields(const Json& dump, const std::string& path, const std::string& type) {
    // Static, so the reference returned for a missing component stays valid; the caller reads an
    // empty object after the failure is recorded.
    static const Json none = Json::object();
    const Json* object = FindObject(dump, path);
    const Json* component = object ? FindComponent(*object, type) : nullptr;
    EXPECT_TRUE(component) << path << " " << type;
    return component ? (*component)["fields"] : none;
  }
  static bool FreezePlayer(const Json& dump) { return dump["GlobalConditionC"]["freezePlayer"].get<bool>(); }
  // The water's fog colour (0, 0.4, 0.7, 0.6) at density 0.04.
  static bool WaterFog(const Json& dump) {
    // All four colour channels and the density must match. The tests use the answer both ways:
    // true while submerged, false once the spider is out.
    const Json& settings = dump["render"]["renderSettings"];
    const float water[] = {0.f, 0.4f, 0.7f, 0.6f};
    for (int i = 0; i < 4; ++i) {
      if (std::abs(settings["fogColor"][i].get<float>() - water[i]) > 1e-5f) return false;
    }
    return std::abs(settings["fogDensity"].get<float>() - 0.04f) < 1e-6f;
  }
  static std::array<float, 3> Position(const Json& object) {
    const Json& p = object["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
  }

  TempFolder folder{"prowl-e2e-ride"};
};

TEST_F(RideRun, TheSpiderBoardsRidesAndGetsOffTheBeetle) {
  const Json boarded = Dump("1");
  EXPECT_TRUE(FreezePlayer(boarded));
  ASSERT_TRUE(FindObject(boarded, "Beetle/Saddle/Player")) << "the spider sits on the beetle's mount point";

  const Json riding = Dump("4");
  const Json* beetle = FindObject(riding, "Beetle");
  ASSERT_TRUE(beetle);
  EXPECT_NEAR(Position(*beetle)[2], 18.65f, 0.3f);
  EXPECT_EQ(Fields(riding, "Main Camera", "ARPGcameraC")["target"], "Beetle");

  // Both runs end after the Jump at 5 s and lie 0.25 s apart, 16 frames, to show whether the
  // beetle stays where it was left.
  const Json standing = Dump("6.25");
  const Json off = Dump("6.5");
  const Json* player = FindObject(off, "Player");
  // The path has no parent in it, so finding Player here means it is no longer under the saddle.
  ASSERT_TRUE(player) << "the spider is a root again";
  EXPECT_FALSE(FreezePlayer(off));
  const Json* motor = FindComponent(*player, "CharacterMotorC");
  ASSERT_TRUE(motor);
  EXPECT_EQ((*motor)["enabled"], true);
  const auto before = Position(*FindObject(standing, "Beetle"));
  const auto after = Position(*FindObject(off, "Beetle"));
  // The abandoned beetle may drift by no more than 0.001 on each axis.
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(after[axis], before[axis], 1e-3f) << axis;
  EXPECT_EQ(Fields(off, "Main Camera", "ARPGcameraC")["target"], "Player");
}

TEST_F(RideRun, TheSpiderDivesInSwimsUnderTheSurfaceAndWalksOutUpTheRamp) {
  const Json falling = Dump("3", "DiveTest", PROWL_DIVE_TIMELINE);
  int splashes = 0;
  // Each comparison adds 0 or 1, so this counts the splash objects present at 3 s; a splash
  // spawned on every frame in the water would give more than one.
  for (const Json& object : falling["objects"]) splashes += object["name"] == "Splash";
  EXPECT_EQ(splashes, 1);

  const Json swimming = Dump("4", "DiveTest", PROWL_DIVE_TIMELINE);
  const Json* player = FindObject(swimming, "Player");
  ASSERT_TRUE(player);
  // Exactly one of the two movement components is enabled at a time: the underwater one here, the
  // walking motor after the ramp.
  EXPECT_EQ((*FindComponent(*player, "UnderwaterControllerC"))["enabled"], true);
  EXPECT_EQ((*FindComponent(*player, "CharacterMotorC"))["enabled"], false);
  EXPECT_EQ(Fields(swimming, "Pool", "UnderwaterC")["onUnderwater"], true);
  EXPECT_LT(Position(*FindObject(swimming, "Main Camera"))[1], -0.5f) << "the camera is under the surface";
  EXPECT_TRUE(WaterFog(swimming)) << swimming["render"].dump();
  // The main light is dimmed to 0.5 under water and has to be back at 1.05 at 12 s, so leaving the
  // water must undo the lighting as well as the fog.
  EXPECT_NEAR(swimming["render"]["mainLight"]["intensity"].get<float>(), 0.5f, 1e-5f);

  const Json out = Dump("12", "DiveTest", PROWL_DIVE_TIMELINE);
  // The pointer is aimed at the new dump; the old one pointed into the swimming scene.
  player = FindObject(out, "Player");
  ASSERT_TRUE(player);
  EXPECT_EQ((*FindComponent(*player, "UnderwaterControllerC"))["enabled"], false);
  EXPECT_EQ((*FindComponent(*player, "CharacterMotorC"))["enabled"], true);
  EXPECT_GT(Position(*player)[1], -0.1f) << "back on the ground";
  EXPECT_GT(Position(*player)[2], 12.f) << "beyond the ramp";
  EXPECT_FALSE(WaterFog(out));
  EXPECT_NEAR(out["render"]["mainLight"]["intensity"].get<float>(), 1.05f, 1e-5f);
}

TEST_F(RideRun, InTheJungleTheSpiderRidesTheBeetleToTheLakeAndDivesOffTheJetty) {
  const Json riding = Dump("20", "Jungle", PROWL_JUNGLE_RIDE_TIMELINE);
  // In this scene the rider is called Spider, not Player as in the test scenes.
  ASSERT_TRUE(FindObject(riding, "Beetle/Saddle/Spider"));
  EXPECT_GT(Position(*FindObject(riding, "Beetle"))[0], 40.f) << "on its way south-east";

  const Json diving = Dump("38", "Jungle", PROWL_JUNGLE_RIDE_TIMELINE);
  const Json* spider = FindObject(diving, "Spider");
  ASSERT_TRUE(spider) << "off the beetle";
  EXPECT_EQ((*FindComponent(*spider, "UnderwaterControllerC"))["enabled"], true);
  EXPECT_LT(Position(*spider)[1], -5.f);
  EXPECT_LT(Position(*FindObject(diving, "Main Camera"))[1], -4.f) << "the camera is under the lake's surface";
  EXPECT_TRUE(WaterFog(diving));
}

TEST_F(RideRun, RidingTheBeetleThroughTheRingTakesBothToField2) {
  const Json there = Dump("6.5", "Field1", PROWL_RIDE_TO_FIELD2_TIMELINE);
  EXPECT_EQ(there["scene"]["name"], "Field2");
  const Json* rider = FindObject(there, "Beetle/Saddle/Player");
  ASSERT_TRUE(rider) << "still riding";
  const Json* beetle = FindObject(there, "Beetle");
  ASSERT_TRUE(beetle);
  // The default of true makes a missing field fail as well, so the dump has to say false outright.
  EXPECT_EQ(beetle->value("kept", true), false) << "kept for that one load only";
  EXPECT_EQ(Fields(there, "Beetle/Saddle/Player", "StatusC")["spawnPointName"], "FromField1");
  // Counted by tag over the whole scene: a second player, camera or mount standing in Field2
  // beside the ones that travelled would raise a count to 2.
  int players = 0, cameras = 0, mounts = 0;
  for (const Json& object : there["objects"]) {
    players += object["tag"] == "Player";
    cameras += object["tag"] == "MainCamera";
    mounts += object["tag"] == "Mount";
  }
  EXPECT_EQ(players, 1);
  EXPECT_EQ(cameras, 1);
  EXPECT_EQ(mounts, 1);

  // The same ride played on to 9 s shows that getting off still works after the change of scene.
  const Json off = Dump("9", "Field1", PROWL_RIDE_TO_FIELD2_TIMELINE);
  ASSERT_TRUE(FindObject(off, "Player"));
  EXPECT_FALSE(FreezePlayer(off));
}

// These runs get no input and last one second, since only the opening of each scene is in
// question.
TEST_F(RideRun, EveryShowcaseSceneOpensWithItsOwnBindingsAndNoErrorLine) {
  for (const char* scene : {"FrogShowcase", "DartFrogShowcase", "SnakeShowcase", "ScorpionShowcase"}) {
    const std::filesystem::path data = folder.Path() / scene;
    std::filesystem::create_directories(data);
    const ProcessResult run =
        RunProcess(PROWL_BINARY, {"--headless", "--content", PROWL_GAME_CONTENT, "--scene", scene, "--data-dir",
                                  data.string(), "--seconds", "1", "--dump", "scene"});
    ASSERT_EQ(run.status, 0) << scene << ": " << run.err;
    // The program can exit with status 0 and still have logged an error, so its error output is
    // searched too.
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << scene << ": " << run.err;
    const Json dump = Json::parse(run.out);
    EXPECT_EQ(dump["settings"]["inputBindings"], "input/showcase.json") << scene;
  }
}

}  // namespace
}  // namespace prowl::e2e
