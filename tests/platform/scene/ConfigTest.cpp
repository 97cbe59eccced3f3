/*
 * Checks how a folder of JSON files becomes one configuration tree, how typed reads fall back to a
 * default, and how key=value text changes it. The fixture writes two files that both add to
 * "links" and "ads", and the tests call Load before they read or override. A Load that fails
 * leaves the earlier tree readable, while one that succeeds replaces it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/scene/Config.h"
#include "support/TempFolder.h"

namespace prowl {
namespace {

class Configuration : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = tempFolder.Path();
    Write("a.json", R"({"links": {"rate": "market://details"}, "ads": {"fillRate": 0.5, "failFirst": 2}})");
    Write("b.json", R"(// comments allowed
      {"links": {"home": "https://example.org"}, "ads": {"testMode": true}})");
  }
  // The stream is a temporary, so it closes at the end of the statement and the text is on disk
  // before Load reads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

  TempFolder tempFolder{"prowl-config"};
  std::filesystem::path folder;
  Config config;
};

TEST_F(Configuration, FilesMergeIntoOneTreeReadWithDottedKeys) {
  std::string error;
  ASSERT_TRUE(config.Load(folder, error)) << error;
  EXPECT_EQ(config.GetString("links.rate"), "market://details");
  EXPECT_EQ(config.GetString("links.home"), "https://example.org");
  EXPECT_FLOAT_EQ(config.GetFloat("ads.fillRate", 1.f), 0.5f);
  EXPECT_EQ(config.GetInt("ads.failFirst"), 2);
  EXPECT_TRUE(config.GetBool("ads.testMode"));
  EXPECT_EQ(config.GetString("links.missing", "fallback"), "fallback");
  // "links" names an object rather than a number, so the read gives back the default 7.
  EXPECT_EQ(config.GetInt("links", 7), 7);

  LogCapture log;
  EXPECT_EQ(config.GetInt("ads.fillRate", 9), 9) << "0.5 is not an integer";
  // The number 2 is not turned into the text "2"; a read of the wrong type gives the default.
  EXPECT_EQ(config.GetString("ads.failFirst", "x"), "x");
  EXPECT_TRUE(log.Contains("Config ads.fillRate holds number"));
}

TEST_F(Configuration, OverridesAreTypedByTheirTextAndOnlyReplaceKeysTheFilesHave) {
  std::string error;
  ASSERT_TRUE(config.Load(folder, error)) << error;
  ASSERT_TRUE(config.SetFromText("ads.fillRate=0.75", error)) << error;
  // The key ends at the first '=', so the second one stays in the value.
  ASSERT_TRUE(config.SetFromText("links.rate=https://a.example/x?y=z", error)) << error;
  ASSERT_TRUE(config.SetFromText("ads.testMode=false", error)) << error;
  // The quotes make the value the JSON string "3"; without them it would parse as a number.
  ASSERT_TRUE(config.SetFromText("links.home=\"3\"", error)) << error;
  ASSERT_TRUE(config.SetFromText("ads.failFirst=[1, 2]", error)) << error;
  EXPECT_FLOAT_EQ(config.GetFloat("ads.fillRate"), 0.75f);
  EXPECT_EQ(config.GetString("links.rate"), "https://a.example/x?y=z");
  EXPECT_FALSE(config.GetBool("ads.testMode", true));
  EXPECT_EQ(config.GetString("links.home"), "3");
  EXPECT_EQ(*config.Find("ads.failFirst"), Json::parse("[1, 2]"));
  ASSERT_TRUE(config.SetFromText("ads.fillRate=1e400", error)) << "too large for a number: text";
  EXPECT_EQ(config.GetString("ads.fillRate"), "1e400");

  const std::pair<const char*, const char*> refused[] = {
      {"nokey", "is not key=value"},
      {"ads.fillrate=1", "(the nearest is ads.fillRate)"},
      {"adz.testMode=1", "(the nearest is ads.testMode)"},
      {"links.rate.deep=1", "(the nearest is links.rate)"},
      {"sdk.latency=1", "no configuration file has the key \"sdk.latency\""},
      {"a..b=1", "no configuration file has the key"},
  };
  for (const auto& [bad, message] : refused) {
    EXPECT_FALSE(config.SetFromText(bad, error)) << bad;
    EXPECT_NE(error.find(message), std::string::npos) << bad << ": " << error;
  }
  // The refused "links.rate.deep=1" must not have turned the text at links.rate into an object.
  EXPECT_EQ(config.GetString("links.rate"), "https://a.example/x?y=z");
}

TEST_F(Configuration, AValueSetTwiceOrABrokenFileIsAnErrorAndChangesNothing) {
  std::string error;
  ASSERT_TRUE(config.Load(folder, error));
  Write("c.json", R"({"ads": {"fillRate": 0.9}})");
  EXPECT_FALSE(config.Load(folder, error));
  EXPECT_NE(error.find("c.json: /ads/fillRate: already set in"), std::string::npos) << error;
  EXPECT_NE(error.find("a.json"), std::string::npos) << error;

  Write("c.json", R"({"ads": )");
  EXPECT_FALSE(config.Load(folder, error));
  EXPECT_NE(error.find("c.json: malformed JSON at line 1"), std::string::npos) << error;
  EXPECT_FLOAT_EQ(config.GetFloat("ads.fillRate"), 0.5f) << "the tree read before stays";

  // A folder that does not exist loads as an empty tree, which takes the place of the one read
  // before.
  EXPECT_TRUE(config.Load(folder / "none", error));
  EXPECT_FALSE(config.Has("ads"));
}

}  // namespace
}  // namespace prowl
