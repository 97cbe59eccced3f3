// The scenery utilities' lab through the real executable, headless at 1/64 s
// frames for 66 frames (1.03125 s), with M pressed once at 0.5 s.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "RunProcess.h"
#include "SceneDump.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;

class UtilitiesLab : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "prowl-e2e-utilities";
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    const ProcessResult result =
        RunProcess(PROWL_BINARY, {"--headless", "--content", PROWL_GAME_CONTENT, "--scene", "UtilitiesLab",
                                  "--data-dir", dataDir.string(), "--dt", "0.015625", "--seed", "1", "--frames", "66",
                                  "--input", PROWL_UTILITIES_TIMELINE, "--dump", "scene"});
    std::filesystem::remove_all(dataDir);
    ASSERT_EQ(result.status, 0) << result.err;
    dump = Json::parse(result.out, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << result.out;
  }
  static const Json& Object(const std::string& path) {
    const Json* object = FindObject(dump, path);
    static const Json none = Json::object();
    EXPECT_NE(object, nullptr) << path;
    return object ? *object : none;
  }
  static const Json& Fields(const std::string& path, const std::string& type) {
    const Json* component = FindComponent(Object(path), type);
    static const Json none = Json::object();
    EXPECT_NE(component, nullptr) << path << " " << type;
    return component ? (*component)["fields"] : none;
  }
  static float At(const std::string& path, const char* what, int axis) { return Object(path)[what][axis].get<float>(); }

  static inline Json dump;
};

// Up for 33 frames (1.03125 m), down for 33, and turned up again.
TEST_F(UtilitiesLab, TheBobIsBackAtTheGroundAfterTwoLegs) {
  EXPECT_FLOAT_EQ(At("Bob", "position", 1), 0.f);
  EXPECT_EQ(Fields("Bob", "UpDownObjectC")["moveY"], 2.0);
}

// Both lie on their backs: the ground turn goes about the world's up axis
// (yaw), the spin about its own up axis, which points along the world's z.
TEST_F(UtilitiesLab, TheSpinAndTheGroundTurnTurnAboutDifferentAxes) {
  EXPECT_NEAR(At("Ring", "rotation", 0), 90.f, 1e-3f);
  EXPECT_NEAR(At("Ring", "rotation", 1), 5.15625f, 1e-3f);
  EXPECT_GT(std::abs(At("Spin", "rotation", 0) - 90.f), 1.f);
  EXPECT_NEAR(At("Drift", "position", 2), 4.03125f, 1e-4f);
  EXPECT_NEAR(At("Turn", "rotation", 1), 30.9375f, 1e-3f);
}

TEST_F(UtilitiesLab, TheHeadLooksDownAtItsMarkerAndTheBarEasesTowardHalf) {
  EXPECT_NEAR(At("Looker", "rotation", 0), 14.0362f, 1e-3f);  // atan(1.5 / 6)
  EXPECT_NEAR(Fields("Dummy/HealthBar/Fill", "Image")["fillAmount"].get<float>(), 0.5f + 0.5f * std::pow(0.97f, 66.f),
              1e-4f);
}

TEST_F(UtilitiesLab, MHidesTheMapAndTheBigLizardStandsWithItsRoarSource) {
  EXPECT_EQ(Object("Canvas/Map")["active"], false);
  const Json* animator = FindComponent(Object("BigLizard"), "Animator");
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ((*animator)["state"]["layers"][0]["state"], "Base Layer.Rex|Stand1B1");
  EXPECT_EQ(Fields("BigLizard", "AudioSource")["spatialBlend"], 1.0);
}

}  // namespace
}  // namespace prowl::e2e
