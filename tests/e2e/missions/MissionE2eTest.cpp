// Mission 0 played headless on a fresh data folder, from the briefing to the
// success panel, with the stored keys checked afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "RunProcess.h"
#include "support/TempFolder.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;

TEST(MissionE2e, MissionZeroPlaysFromTheBriefingToSuccessOnAFreshDataFolder) {
  const TempFolder temp("prowl-e2e-mission0");
  const std::filesystem::path data = temp / "data";
  const ProcessResult run =
      RunProcess(PROWL_BINARY, {"--headless", "--scene", "Jungle", "--data-dir", data.string(), "--dt", "0.015625",
                                "--seconds", "18", "--input", PROWL_MISSION_INPUT, "--dump", "scene", "--dump", "prefs"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json dumps = Json::parse(run.out, nullptr, false);
  ASSERT_FALSE(dumps.is_discarded()) << run.out;
  const Json& scene = dumps["scene"];
  const Json& prefs = dumps["prefs"];
  auto object = [&](const std::string& path) -> const Json* {
    for (const Json& candidate : scene["objects"]) {
      if (candidate["path"] == path) return &candidate;
    }
    return nullptr;
  };
  const Json* success = object("Canvas/SuccessPanel");
  ASSERT_NE(success, nullptr);
  EXPECT_EQ((*success)["active"], true);
  EXPECT_EQ(object("Canvas/FailurePanel")->at("active"), false);
  EXPECT_EQ(scene["timeScale"], 0);
  EXPECT_EQ(object("Missions/Mission 0/Carcass"), nullptr) << "the carcass was eaten";

  EXPECT_EQ(prefs["currentQuest"]["value"], 0);
  EXPECT_EQ(prefs["HP"]["value"], 210);
  EXPECT_EQ(prefs["MP"]["value"], 105);
  const int score = prefs["Score"]["value"];
  EXPECT_GE(score, 100);
  EXPECT_LE(score, 249);
}

}  // namespace
}  // namespace prowl::e2e
