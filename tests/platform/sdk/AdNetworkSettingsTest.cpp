/*
 * Runs JSON through AdNetworksSettings::FromJson and checks both of its results: the settings,
 * laid over the defaults, and the error list it fills through its second argument. A bad value
 * adds an error and leaves its default standing, so one read can report several mistakes. The last
 * test puts the game's own configuration file through the same reader.
 */
#include "platform/sdk/AdNetworkSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/scene/JsonFile.h"

namespace prowl {

TEST(AdNetworkSettings, ReadsValuesOverTheDefaults) {
  std::vector<std::string> errors;
  const AdNetworksSettings settings = AdNetworksSettings::FromJson(
      nlohmann::json::parse(R"({"houseAdTitle": "T", "networks": {"admob": {"fillRate": 0.25, "failFirstLoads": 3,
        "viewer": "closeEarly", "failureMessages": ["Internal error"], "testMode": true}}})"),
      errors);
  EXPECT_TRUE(errors.empty());
  const AdNetworkSettings& admob = settings.networks.at("admob");
  EXPECT_EQ(admob.fillRate, 0.25);
  EXPECT_EQ(admob.failFirstLoads, 3);
  EXPECT_EQ(admob.viewer, AdViewer::CloseEarly);
  EXPECT_EQ(admob.failureMessages, std::vector<std::string>{"Internal error"});
  EXPECT_TRUE(admob.testMode);
  EXPECT_FALSE(admob.testUnits.empty()) << "values left out keep their defaults";
  EXPECT_EQ(settings.houseAdTitle, "T");
  // The JSON never names engineads, so at() would throw here if FromJson kept only the networks it
  // was given.
  EXPECT_EQ(settings.networks.at("engineads").placements.front(), "video");
}

TEST(AdNetworkSettings, BadValuesKeepTheirDefaultsAndSayWhere) {
  // Taken from Defaults() instead of written out, so new default numbers do not break the test.
  const AdNetworkSettings defaults = AdNetworksSettings::Defaults().networks.at("audience");
  std::vector<std::string> errors;
  const AdNetworksSettings settings = AdNetworksSettings::FromJson(
      nlohmann::json::parse(R"({"networks": {"audience": {"fillRate": 1.5, "loadLatency": -1, "failFirstLoads": 2.5,
        "viewer": "blink", "failureMessages": [], "fillrate": 0.5}, "vungle": {}}})"),
      errors);
  const AdNetworkSettings& audience = settings.networks.at("audience");
  EXPECT_EQ(audience.fillRate, defaults.fillRate);
  EXPECT_EQ(audience.loadLatency, defaults.loadLatency);
  EXPECT_EQ(audience.failFirstLoads, defaults.failFirstLoads);
  EXPECT_EQ(audience.viewer, defaults.viewer);
  EXPECT_EQ(audience.failureMessages, defaults.failureMessages);
  // The comparison is order-sensitive: failureMessages comes before viewer although the JSON has
  // them the other way round, and the unknown key follows the known ones.
  const std::vector<std::string> expected = {
      "/networks/audience/fillRate: expected a number from 0 to 1",
      "/networks/audience/loadLatency: expected a number from 0 to 3600",
      "/networks/audience/failFirstLoads: expected a whole number of at least 0",
      "/networks/audience/failureMessages: expected at least one text",
      "/networks/audience/viewer: expected \"watch\", \"closeEarly\" or \"manual\"",
      "/networks/audience/fillrate: unknown key",
      "/networks/vungle: unknown network (admob, audience, engineads, applovin)",
  };
  EXPECT_EQ(errors, expected);
}

TEST(AdNetworkSettings, TheShippedConfigurationReadsCleanly) {
  Json json;
  std::string error;
  ASSERT_TRUE(ReadContentJson(std::string(PROWL_SOURCE_DIR) + "/content/config/adnetworks.json", json, error)) << error;
  std::vector<std::string> errors;
  // Must stop the test on failure: operator[] on a missing key would quietly add a null value.
  ASSERT_TRUE(json.contains("adnetworks"));
  AdNetworksSettings::FromJson(json["adnetworks"], errors);
  // The message is built only when the check fails, so front() never meets an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace prowl
