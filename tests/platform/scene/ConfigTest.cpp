/*
 * Checks the settings tree that Config builds by merging the JSON files of a folder. The fixture
 * writes two files that share top-level objects but no values; tests load the folder, read values
 * by dotted keys and then change them by text or by adding files. A getter takes a fallback for
 * values that are missing or of another type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/scene/Config.h"

namespace prowl {
namespace {

class Configuration : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("prowl-config-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Write("a.json", R"({"links": {"rate": "market://details"}, "ads": {"fillRate": 0.5, "failFirst": 2}})");
    Write("b.json", R"(// comments allowed
      {"links": {"home": "https://example.org"}, "ads": {"testMode": true}})");
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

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
  // The key exists but holds an object, so the fallback is returned.
  EXPECT_EQ(config.GetInt("links", 7), 7);

  // Created only now, so it captures the reads below, whose values exist but have the wrong type.
  LogCapture log;
  EXPECT_EQ(config.GetInt("ads.fillRate", 9), 9) << "0.5 is not an integer";
  EXPECT_EQ(config.GetString("ads.failFirst", "x"), "x");
  EXPECT_TRUE(log.Contains("Config ads.fillRate holds number"));
}

TEST_F(Configuration, OverridesAreTypedByTheirText) {
  std::string error;
  ASSERT_TRUE(config.Load(folder, error)) << error;
  ASSERT_TRUE(config.SetFromText("ads.fillRate=0.75", error)) << error;
  // Only the first '=' separates key and value; the one inside the address stays part of the text.
  ASSERT_TRUE(config.SetFromText("links.rate=https://a.example/x?y=z", error)) << error;
  ASSERT_TRUE(config.SetFromText("ads.testMode=false", error)) << error;
  // The quotes make this text. Without them 3 would be read as a number, and GetString does not
  // turn numbers into text.
  ASSERT_TRUE(config.SetFromText("sdk.analytics.check=\"3\"", error)) << error;
  ASSERT_TRUE(config.SetFromText("sdk.latency=[1, 2]", error)) << error;
  EXPECT_FLOAT_EQ(config.GetFloat("ads.fillRate"), 0.75f);
  EXPECT_EQ(config.GetString("links.rate"), "https://a.example/x?y=z");
  EXPECT_FALSE(config.GetBool("ads.testMode", true));
  EXPECT_EQ(config.GetString("sdk.analytics.check"), "3");
  EXPECT_EQ(*config.Find("sdk.latency"), Json::parse("[1, 2]"));

  // No '=', an empty key, an empty step at the start or in the middle, and a step below a value
  // that is text.
  for (const char* bad : {"nokey", "=3", ".a=1", "a..b=1", "links.rate.deep=1"}) {
    EXPECT_FALSE(config.SetFromText(bad, error)) << bad;
  }
  EXPECT_EQ(config.GetString("links.rate"), "https://a.example/x?y=z");
}

TEST_F(Configuration, AValueSetTwiceOrABrokenFileIsAnErrorAndChangesNothing) {
  std::string error;
  ASSERT_TRUE(config.Load(folder, error));
  Write("c.json", R"({"ads": {"fillRate": 0.9}})");
  // Sharing the object ads is fine, but setting the same value in two files is not.
  EXPECT_FALSE(config.Load(folder, error));
  EXPECT_NE(error.find("c.json: /ads/fillRate: already set in"), std::string::npos) << error;
  EXPECT_NE(error.find("a.json"), std::string::npos) << error;

  Write("c.json", R"({"ads": )");
  EXPECT_FALSE(config.Load(folder, error));
  EXPECT_NE(error.find("c.json: malformed JSON at line 1"), std::string::npos) << error;
  EXPECT_FLOAT_EQ(config.GetFloat("ads.fillRate"), 0.5f) << "the tree read before stays";

  // A folder that does not exist counts as one without settings: loading succeeds and empties the
  // tree.
  EXPECT_TRUE(config.Load(folder / "none", error));
  EXPECT_FALSE(config.Has("ads"));
}

}  // namespace
}  // namespace prowl
