// Mission 0's briefing as a player sees it in the game window under Xvfb: the
// typed objective on the briefing panel, the start control below it; and once
// started, the minimap's frame in its corner, clear of where the briefing was.
// Where each piece sits comes from the interface's own layout, worked out
// headless in this process on the same content.

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>

#include "WindowShot.h"
#include "missions/QuestManager.h"
#include "missions/StoredKeys.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiSystem.h"

namespace prowl::e2e {
namespace {

namespace fs = std::filesystem;

struct Layout {
  Rect panel, objective, start, map;
};

// The 1280x720 layout at the end of the briefing and, for the map, after start.
Layout BriefingLayout() {
  Layout layout;
  {
    World world;
    ContentError error;
    EXPECT_TRUE(SceneManager::Of(world).LoadNow("Jungle", error)) << error.Message();
    QuestManager* director = world.FindFirstComponent<QuestManager>();
    EXPECT_NE(director, nullptr);
    if (director) {
      world.StepFrames(7 * static_cast<int>(director->QuestObjective[0].size()) + 2, 1.0 / 64.0);
      UiSystem& ui = world.System<UiSystem>();
      auto rect = [&](const char* path) {
        SceneObject* object = world.Find(path);
        EXPECT_NE(object, nullptr) << path;
        const std::optional<Rect> laid = object ? ui.RectOf(*object) : std::nullopt;
        EXPECT_TRUE(laid) << path;
        return laid.value_or(Rect{});
      };
      layout.panel = rect("Canvas/InstructionPanel");
      layout.objective = rect("Canvas/InstructionPanel/Objective");
      layout.start = rect("Canvas/InstructionPanel/StartButton");
      director->StartGame();
      layout.map = rect("Canvas/MapPanel");
    }
  }
  return layout;
}

int Area(const Rect& r) { return static_cast<int>(r.width * r.height); }
int Count(const WindowShot& shot, const Rect& r, const std::function<bool(Rgb)>& test) {
  return shot.Count(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.xMax()),
                    static_cast<int>(r.yMax()), test);
}
// Mean of r, g and b over the box.
float Brightness(const WindowShot& shot, const Rect& r) {
  float sum = 0.f;
  int count = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
      const Rgb c = shot.At(x, y);
      sum += static_cast<float>(c.r + c.g + c.b) / 3.f;
      ++count;
    }
  }
  return count ? sum / static_cast<float>(count) : 0.f;
}
bool Amber(Rgb c) { return c.r > 200 && c.g > 150 && c.g < 215 && c.b < 110; }
bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class MissionHudOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of this run's own: two checkouts may run the suite at once.
    std::string pattern = (fs::temp_directory_path() / "prowl-mission-hud-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    std::ofstream(folder / "start.input") << "9.5 widget Canvas/InstructionPanel/StartButton\n";
  }
  void TearDown() override { fs::remove_all(folder); }

  WindowShot Run(const std::string& seconds, const std::string& name, bool start) {
    std::vector<std::string> args{"--scene",   "Jungle", "--dt",       "0.015625",
                                  "--seconds", seconds,  "--data-dir", (folder / ("data-" + name)).string()};
    if (start) args.insert(args.end(), {"--input", (folder / "start.input").string()});
    return RunInWindow(PROWL_BINARY, args, folder / (name + ".png"));
  }

  fs::path folder;
};

TEST_F(MissionHudOnScreen, BriefingShowsObjectiveAndStartControlAndTheMinimapKeepsClear) {
  const Layout layout = BriefingLayout();
  ASSERT_GT(Area(layout.start), 0);
  EXPECT_FALSE(Overlap(layout.map, layout.panel));

  const WindowShot briefing = Run("9.25", "briefing", false);
  ASSERT_TRUE(briefing.error.empty()) << briefing.error;
  ASSERT_EQ(briefing.picture.width, 1280);
  ASSERT_EQ(briefing.picture.height, 720);
  EXPECT_EQ(briefing.process.err.find("GL error"), std::string::npos) << briefing.process.err;
  // The start control: an amber pill with its dark label.
  EXPECT_GT(Count(briefing, layout.start, Amber), Area(layout.start) / 2);
  // The objective: lines of white text on the dark panel, none of it amber.
  const int text = Count(briefing, layout.objective, White);
  EXPECT_GT(text, 1500);
  EXPECT_LT(text, Area(layout.objective) / 3);
  EXPECT_LT(Count(briefing, layout.objective, Amber), 50);

  const WindowShot playing = Run("10", "playing", true);
  ASSERT_TRUE(playing.error.empty()) << playing.error;
  EXPECT_LT(Count(playing, layout.start, Amber), 50) << "the briefing is gone";
  // The minimap's light frame round its dark inside, along the top and the left.
  const Rect& map = layout.map;
  const float topFrame = Brightness(playing, {map.x + 24.f, map.y, map.width - 48.f, 3.f});
  const float topInside = Brightness(playing, {map.x + 24.f, map.y + 4.f, map.width - 48.f, 3.f});
  const float leftFrame = Brightness(playing, {map.x, map.y + 24.f, 3.f, map.height - 48.f});
  const float leftInside = Brightness(playing, {map.x + 4.f, map.y + 24.f, 3.f, map.height - 48.f});
  EXPECT_GT(topFrame, topInside + 40.f) << topFrame << " vs " << topInside;
  EXPECT_GT(leftFrame, leftInside + 40.f) << leftFrame << " vs " << leftInside;
}

}  // namespace
}  // namespace prowl::e2e
