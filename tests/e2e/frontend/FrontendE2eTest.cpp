// The front end run by the real prowl executable on the game's content, by
// pointer and keyboard as a person plays it: a fresh install goes from the
// menu through the name entry and the shop into the first mission's
// briefing; a purchase persists into the next launch; the back key leads to
// the exit confirmation, which ends the game. Under Xvfb the menu and the
// shop are photographed and checked where their main controls are.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "RunProcess.h"
#include "SceneDump.h"
#include "platform/net/Picture.h"
#include "support/TempFolder.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

std::string Timeline(const std::string& name) { return std::string(PROWL_FRONTEND_TIMELINES) + "/" + name; }

class FrontEnd : public ::testing::Test {
 protected:
  void SetUp() override { folder = tempFolder.Path(); }

  // A headless run of the game from its first scene; both dumps.
  Json Run(const std::string& seconds, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--headless",
                                     "--content",
                                     PROWL_GAME_CONTENT,
                                     "--data-dir",
                                     (folder / "data").string(),
                                     "--dt",
                                     "0.015625",
                                     "--seconds",
                                     seconds,
                                     "--dump",
                                     "prefs",
                                     "--dump",
                                     "scene"};
    args.insert(args.end(), extra.begin(), extra.end());
    const ProcessResult result = RunProcess(PROWL_BINARY, args);
    EXPECT_EQ(result.status, 0) << result.err;
    Json dump = Json::parse(result.out, nullptr, false);
    EXPECT_FALSE(dump.is_discarded()) << result.out << result.err;
    return dump;
  }
  static int Pref(const Json& dump, const std::string& key) {
    const Json& entry = dump["prefs"][key];
    return entry.is_object() ? entry["value"].get<int>() : 0;
  }
  static bool Active(const Json& dump, const std::string& path) {
    const Json* object = FindObject(dump["scene"], path);
    EXPECT_NE(object, nullptr) << path;
    return object && (*object)["activeInHierarchy"].get<bool>();
  }

  TempFolder tempFolder{"prowl-e2e-frontend"};
  fs::path folder;
};

TEST_F(FrontEnd, AFreshInstallGoesFromTheMenuThroughTheShopIntoTheFirstMissionsBriefing) {
  const Json dump = Run("5", {"--input", Timeline("first-mission.timeline")});
  EXPECT_EQ(dump["scene"]["scene"]["name"], "Jungle");
  EXPECT_EQ(dump["prefs"]["PlayerName"]["value"], "Zoë");
  EXPECT_EQ(Pref(dump, "Policy"), 2);
  EXPECT_EQ(Pref(dump, "Started"), 1);
  EXPECT_EQ(Pref(dump, "SpiderSkin0"), 1) << "the default skin is owned once the shop has opened";
  EXPECT_EQ(Pref(dump, "setTexture"), 0);
  EXPECT_EQ(Pref(dump, "currentQuest"), 0);

  const Json* director = FindObject(dump["scene"], "QuestManager");
  ASSERT_NE(director, nullptr);
  const Json* quest = FindComponent(*director, "QuestManager");
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ((*quest)["fields"]["currentQuest"], 0);
  EXPECT_TRUE(Active(dump, "Canvas/InstructionPanel")) << "the briefing of mission 0 is up";
  const Json* objective = FindObject(dump["scene"], "Canvas/InstructionPanel/Objective");
  ASSERT_NE(objective, nullptr);
  const Json* text = FindComponent(*objective, "Text");
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE((*text)["fields"]["text"].get<std::string>().empty()) << "the objective is being typed out";
}

TEST_F(FrontEnd, ASkinBoughtInTheShopStaysBoughtAtTheNextLaunch) {
  const Json bought =
      Run("1.5", {"--set-pref", "Policy=2", "--set-pref", "Score=600", "--input", Timeline("buy-skin.timeline")});
  EXPECT_EQ(bought["scene"]["scene"]["name"], "MainMenu");
  EXPECT_EQ(Pref(bought, "SpiderSkin1"), 1);
  EXPECT_EQ(Pref(bought, "Score"), 100);
  EXPECT_EQ(Pref(bought, "setTexture"), 1);
  EXPECT_TRUE(Active(bought, "Canvas/Shop/ShopPanel/Play"));
  EXPECT_FALSE(Active(bought, "Canvas/Shop/BuyPanel"));

  // Next launch: the shop starts at the free skin; the bought one offers Play, not Buy.
  const Json later =
      Run("0.6", {"--input", TimelineBefore(Timeline("buy-skin.timeline"), 0.6, folder / "shop.timeline").string()});
  EXPECT_EQ(Pref(later, "Score"), 100);
  EXPECT_EQ(Pref(later, "SpiderSkin1"), 1);
  EXPECT_TRUE(Active(later, "Canvas/Shop/ShopPanel/Play"));
  EXPECT_FALSE(Active(later, "Canvas/Shop/ShopPanel/Buy"));
}

TEST_F(FrontEnd, TheBackKeyLeadsThroughTheRatingPanelToTheExitConfirmationWhichQuits) {
  const Json dump = Run("3", {"--set-pref", "Policy=2", "--input", Timeline("back-key.timeline")});
  EXPECT_EQ(dump["scene"]["scene"]["name"], "MainMenu");
  EXPECT_FALSE(Active(dump, "Canvas/MenuRoot/MainPanel"));
  EXPECT_TRUE(Active(dump, "Canvas/MenuRoot/RatePanel"));
  EXPECT_TRUE(Active(dump, "Canvas/MenuRoot/Exit"));
  // The quit ended the run in the frame of the click (at 0.75 s), long before its 3 s.
  EXPECT_EQ(dump["scene"]["time"]["frameCount"], 49);
}

TEST_F(FrontEnd, SettingsAreStoredAppliedAtOnceAndKeptAcrossARestart) {
  const Json set = Run("1", {"--set-pref", "Policy=2", "--input", Timeline("settings.timeline")});
  const Json& prefs = set["prefs"];
  EXPECT_NEAR(prefs["settings.volume.master"]["value"].get<double>(), 0.5, 0.01);
  EXPECT_NEAR(prefs["settings.volume.music"]["value"].get<double>(), 0.25, 0.01);
  EXPECT_EQ(prefs["settings.graphicsQuality"]["value"], "medium");
  EXPECT_NEAR(prefs["settings.camera.sensitivity"]["value"].get<double>(), 1.5, 0.01);
  EXPECT_EQ(Pref(set, "settings.camera.invertY"), 1);
  EXPECT_NEAR(set["scene"]["audio"]["masterVolume"].get<double>(), 0.5, 0.01) << "applied at once";
  EXPECT_EQ(set["scene"]["render"]["quality"], "medium");
  EXPECT_FALSE(Active(set, "Canvas/MenuRoot/Settings/Panel")) << "Escape closed the panel";
  EXPECT_TRUE(Active(set, "Canvas/MenuRoot/MainPanel")) << "and nothing under it";

  // The next launch, straight into a level: the same sound, look and graphics.
  const Json later = Run("0.1", {"--scene", "Jungle"});
  const Json& scene = later["scene"];
  EXPECT_NEAR(scene["audio"]["masterVolume"].get<double>(), 0.5, 0.01);
  EXPECT_NEAR(scene["audio"]["musicVolume"].get<double>(), 0.25, 0.01);
  EXPECT_EQ(scene["render"]["quality"], "medium");
  EXPECT_NEAR(scene["input"]["axisScales"]["Mouse X"].get<double>(), 1.5, 0.01);
  EXPECT_NEAR(scene["input"]["axisScales"]["Mouse Y"].get<double>(), -1.5, 0.01) << "inverted";
}

TEST_F(FrontEnd, TheMenusSoundToggleAndTheVolumeSettingStayInStep) {
  const fs::path timeline = folder / "mute.timeline";
  std::ofstream(timeline) << "0.1 widget Canvas/MenuRoot/MainPanel/Sound\n"
                             "0.2 widget Canvas/MenuRoot/MainPanel/Settings\n";
  const Json muted = Run("0.4", {"--set-pref", "Policy=2", "--input", timeline.string()});
  EXPECT_EQ(muted["prefs"]["settings.volume.master"]["value"].get<double>(), 0.0);
  const Json* value = FindObject(muted["scene"], "Canvas/MenuRoot/Settings/Panel/Box/MasterVolume/Value");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ((*FindComponent(*value, "Text"))["fields"]["text"], "0%");
  // Muted at the next launch too, and the toggle says so.
  const Json later = Run("0.1", {});
  EXPECT_EQ(later["scene"]["audio"]["masterVolume"].get<double>(), 0.0);
  const Json* label = FindObject(later["scene"], "Canvas/MenuRoot/MainPanel/Sound/Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ((*FindComponent(*label, "Text"))["fields"]["text"], "Sound off");
}

TEST_F(FrontEnd, TheMenuWalksIntoTheShopWithAGamepadAndTheSettingsWithTheKeyboard) {
  const Json shop = Run("0.4", {"--set-pref", "Policy=2", "--input", Timeline("pad-shop.timeline")});
  EXPECT_TRUE(Active(shop, "Canvas/Shop/ShopPanel"));
  EXPECT_FALSE(Active(shop, "Canvas/MenuRoot/MainPanel"));

  const Json set = Run("1.2", {"--set-pref", "Policy=2", "--input", Timeline("keys-settings.timeline")});
  EXPECT_NEAR(set["prefs"]["settings.volume.master"]["value"].get<double>(), 0.9, 1e-4) << "two steps of 5%";
  EXPECT_FALSE(Active(set, "Canvas/MenuRoot/Settings/Panel"));
  EXPECT_TRUE(Active(set, "Canvas/MenuRoot/MainPanel"));
}

// ---- the window, under Xvfb ----

struct Rgb {
  int r, g, b;
};

class FrontEndWindow : public FrontEnd {
 protected:
  // The game in a 1280x720 window; the picture of its last frame.
  Picture Screenshot(const std::string& name, const std::vector<std::string>& extra) {
    const fs::path shot = folder / (name + ".png");
    std::vector<std::string> args = {"-a",
                                     "-s",
                                     "-screen 0 1280x720x24",
                                     PROWL_BINARY,
                                     "--content",
                                     PROWL_GAME_CONTENT,
                                     "--data-dir",
                                     (folder / "data").string(),
                                     "--dt",
                                     "0.015625",
                                     "--frames",
                                     "60",
                                     "--screenshot",
                                     shot.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const ProcessResult result = RunProcess("/usr/bin/xvfb-run", args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("GL error"), std::string::npos) << result.err;
    std::ifstream in(shot, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PictureDecode decoded = DecodePicture(bytes.data(), bytes.size());
    EXPECT_TRUE(decoded.picture) << decoded.error;
    // PROWL_KEEP_SCREENSHOTS=DIR keeps the pictures for a look by eye.
    if (const char* keep = std::getenv("PROWL_KEEP_SCREENSHOTS")) {
      fs::copy_file(shot, fs::path(keep) / (name + ".png"), fs::copy_options::overwrite_existing);
    }
    return decoded.picture ? std::move(*decoded.picture) : Picture{};
  }
  static Rgb At(const Picture& picture, int x, int y) {
    const unsigned char* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  static bool Orange(const Rgb& c) { return c.r > 170 && c.g > 80 && c.g < 150 && c.b < 80; }
  // Distinct colours (5 bits a channel) in a box, sampled every 5 pixels.
  static int Colours(const Picture& picture, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = picture.width;
    if (y1 < 0) y1 = picture.height;
    std::set<int> colours;
    for (int y = y0; y < y1; y += 5) {
      for (int x = x0; x < x1; x += 5) {
        const Rgb c = At(picture, x, y);
        colours.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
      }
    }
    return static_cast<int>(colours.size());
  }
};

TEST_F(FrontEndWindow, TheMenuShowsItsPlayButtonBesideTheSpiderOnItsStage) {
  const Picture menu = Screenshot("menu", {"--set-pref", "Policy=2"});
  ASSERT_EQ(menu.width, 1280);
  ASSERT_EQ(menu.height, 720);
  EXPECT_GT(Colours(menu), 60);
  EXPECT_TRUE(Orange(At(menu, 110, 276))) << "the PLAY button's face";
  // The lit, low-poly spider on its stage at the right, against a smooth backdrop above it.
  EXPECT_GT(Colours(menu, 660, 200, 1140, 580), 3 * Colours(menu, 660, 20, 1140, 150));
}

TEST_F(FrontEndWindow, TheShopShowsTheSkinsAndItsPlayOrBuyControl) {
  const Picture shop = Screenshot("shop", {"--set-pref", "Policy=2", "--input", Timeline("open-shop.timeline")});
  ASSERT_EQ(shop.width, 1280);
  EXPECT_GT(Colours(shop), 60);
  // The fourth skin (blue with white spots) is not owned: BUY in green.
  const Rgb buy = At(shop, 100, 627);
  EXPECT_GT(buy.g, buy.r + 30) << buy.r << "," << buy.g << "," << buy.b;
  // The spider on the stage wears the blue skin on show.
  int blue = 0;
  for (int y = 200; y < 580; y += 4) {
    for (int x = 660; x < 1140; x += 4) {
      const Rgb c = At(shop, x, y);
      blue += c.b > c.r + 40 && c.b > 90;
    }
  }
  EXPECT_GT(blue, 300);
  // The second skin's swatch shows its black and yellow stripes.
  int yellow = 0;
  for (int y = 262; y < 354; y += 2) {
    const Rgb c = At(shop, 328, y);
    yellow += c.r > 150 && c.g > 130 && c.b < 90;
  }
  EXPECT_GT(yellow, 5);
}

// A name typed in Chinese shows its own glyphs in the field, with the caret
// and the count, not the "?" a missing glyph would draw.
TEST_F(FrontEndWindow, ANameInChineseShowsAsTypedNotAsQuestionMarks) {
  const std::vector<std::string> openField = {"--set-pref", "Policy=2", "--call", "Menu/MainMenu.ChangeName"};
  auto typed = [&](const char* name, const char* timeline) {
    std::vector<std::string> args = openField;
    args.insert(args.end(), {"--input", Timeline(timeline)});
    return Screenshot(name, args);
  };
  const Picture chinese = typed("name-chinese", "chinese-name.timeline");
  const Picture marks = typed("name-marks", "question-marks.timeline");
  ASSERT_EQ(chinese.width, 1280);
  ASSERT_EQ(marks.width, 1280);
  // The text at the left of the field (x 390..470, y 305..355): light glyph
  // pixels in both, in different places.
  int lit = 0, different = 0;
  for (int y = 305; y < 355; ++y) {
    for (int x = 390; x < 470; ++x) {
      const Rgb a = At(chinese, x, y), b = At(marks, x, y);
      lit += a.r > 150 && a.g > 150;
      different += (a.r > 150) != (b.r > 150);
    }
  }
  EXPECT_GT(lit, 150) << "the Chinese glyphs are drawn";
  EXPECT_GT(different, 150) << "and they are not question marks";
}

TEST_F(FrontEndWindow, TheSettingsPanelShowsItsRowsAndTheirValues) {
  const Picture shot =
      Screenshot("settings", {"--set-pref", "Policy=2", "--set-pref", "settings.volume.music=0.25", "--input",
                              TimelineBefore(Timeline("settings.timeline"), 0.2, folder / "open.timeline").string()});
  ASSERT_EQ(shot.width, 1280);
  EXPECT_TRUE(Orange(At(shot, 640, 640))) << "the Done button";
  EXPECT_TRUE(Orange(At(shot, 860, 156))) << "the volume bar, full";
  EXPECT_TRUE(Orange(At(shot, 680, 202))) << "the music bar's first quarter";
  EXPECT_FALSE(Orange(At(shot, 860, 202))) << "and not beyond";
  int title = 0, labels = 0;
  for (int y = 70; y < 112; ++y) {
    for (int x = 540; x < 740; ++x) title += Orange(At(shot, x, y));
  }
  for (int y = 140; y < 590; ++y) {
    for (int x = 300; x < 560; ++x) {
      const Rgb c = At(shot, x, y);
      labels += c.r > 200 && c.g > 200 && c.b > 180;
    }
  }
  EXPECT_GT(title, 250) << "\"Settings\"";
  EXPECT_GT(labels, 3000) << "ten row labels";
}

TEST_F(FrontEndWindow, TheFocusShowsAsARingAroundTheWidgetWalkedTo) {
  const fs::path timeline = folder / "walk.timeline";
  std::ofstream(timeline) << "0.1 pad dpdown tap\n0.2 pad dpdown tap\n0.3 pad dpright tap\n";
  const Picture shot = Screenshot("focus", {"--set-pref", "Policy=2", "--input", timeline.string()});
  // The ring (light amber, 3 px) just outside the Sound button (294..498 x 356..428).
  auto ring = [](const Rgb& c) { return c.r > 220 && c.g > 170 && c.b > 60 && c.b < 140; };
  auto count = [&](int x0, int y0, int x1, int y1) {
    int found = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) found += ring(At(shot, x, y));
    }
    return found;
  };
  EXPECT_GT(count(300, 344, 490, 358), 300) << "along the top of Sound";
  EXPECT_GT(count(282, 370, 296, 410), 60) << "along its left side";
  EXPECT_EQ(count(84, 344, 276, 358), 0) << "not around Your name";
}

TEST_F(FrontEndWindow, AFreshInstallOpensOnThePrivacyNotice) {
  const Picture notice = Screenshot("privacy", {});
  EXPECT_TRUE(Orange(At(notice, 890, 490))) << "the I agree button";
}

}  // namespace
}  // namespace prowl::e2e
