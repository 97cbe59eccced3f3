// The mission interface of both level scenes (content/templates/MissionHud.json)
// on a 16:9, a 20:9 and a 4:3 screen: what a player sees at once stays on
// screen and clear of the rest, touch targets are thumb-sized, the centred
// panels keep their controls inside their cards, and every control reaches the
// level's mission director.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "missions/QuestManager.h"
#include "missions/StoredKeys.h"
#include "platform/animation/Animator.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace prowl {
namespace {

// Loads a level scene, resizes the screen and compares the rectangles the UI system reports, then
// checks what the buttons are wired to. Each test starts from LoadBriefed; Object looks up a piece
// by its path under Canvas, and RectOf turns it into a rectangle, which works only while the piece
// is shown. Tests therefore start the game or activate panels before measuring. Positions are in
// the screen's logical units with y growing downwards. The pixel size is shared state outside the
// world, so the fixture restores it.
constexpr double kFrame = 1.0 / 64.0;
constexpr float kThumb = 64.f;  // (reference px) smallest side of a touch target

struct ScreenShape {
  int width, height;
};
// Pixel sizes for Screen::SetPixelSize. The limits in the tests are compared with logical sizes,
// so one set of numbers serves all three shapes.
constexpr ScreenShape kShapes[] = {{1280, 720}, {2400, 1080}, {1024, 768}};

// The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to 10
// and 10 to 20 are apart because 10 < 10 is false.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
// Edges may coincide here, so a piece flush with the screen border still counts as inside.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}
std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

// The parameter is the name of the scene to load, so every test runs once for each level.
class MissionHud : public ::testing::TestWithParam<const char*> {
 protected:
  // The screen size is static and outlives the world. Restoring it in the destructor also covers
  // tests that stop early at a failed ASSERT, so the next test does not inherit the last shape.
  ~MissionHud() override { Screen::SetPixelSize(1280, 720); }

  // The level at the end of its briefing: the objective typed, the start control shown.
  QuestManager& LoadBriefed() {
    // Stored before the load, so that the scene comes up on mission 0, whose objective the
    // briefing test expects.
    Prefs::Of(world).SetInt(stored::kCurrentQuest, 0);
    ContentError error;
    EXPECT_TRUE(SceneManager::Of(world).LoadNow(GetParam(), error)) << error.Message();
    QuestManager* director = world.FindFirstComponent<QuestManager>();
    EXPECT_NE(director, nullptr);
    // A 0.1 s wait lasts 6.4 frames of 1/64 s and so ends in the 7th, which gives 7 frames per
    // character. size() counts bytes, which is never less than the number of characters, so text
    // outside ASCII only makes the wait longer.
    world.StepFrames(7 * static_cast<int>(director->QuestObjective[0].size()) + 2, kFrame);
    return *director;
  }
  // Hidden objects too (world.Find sees active ones only).
  SceneObject& Object(const std::string& path) {
    SceneObject* canvas = world.Find("Canvas");
    Transform* found = canvas ? canvas->GetTransform().Find(path) : nullptr;
    if (!found) {
      ADD_FAILURE() << "no Canvas/" << path;
      return *canvas;
    }
    return found->Object();
  }
  // A piece that is not shown has no rectangle. That is recorded as a failure and an empty Rect is
  // returned, so the remaining checks still run.
  Rect RectOf(const std::string& path) {
    const std::optional<Rect> rect = world.System<UiSystem>().RectOf(Object(path));
    EXPECT_TRUE(rect) << path << " is not shown";
    return rect.value_or(Rect{});
  }
  // Read afresh on each call, so it follows the latest SetPixelSize; do not keep a result across
  // shapes.
  Rect ScreenRect() const { return {0.f, 0.f, Screen::LogicalWidth(), Screen::LogicalHeight()}; }

  // Each piece on screen and apart from every other.
  void ExpectOnScreenAndApart(const std::vector<std::string>& paths, const std::string& at) {
    std::vector<std::pair<std::string, Rect>> rects;
    for (const std::string& path : paths) rects.emplace_back(path, RectOf(path));
    for (size_t i = 0; i < rects.size(); ++i) {
      EXPECT_TRUE(Inside(rects[i].second, ScreenRect())) << at << ": " << rects[i].first << Describe(rects[i].second);
      // Starting at i + 1 compares each pair once and never a piece with itself: 4 pieces make 6
      // pairs, 15 make 105.
      for (size_t j = i + 1; j < rects.size(); ++j) {
        EXPECT_FALSE(Overlap(rects[i].second, rects[j].second))
            << at << ": " << rects[i].first << Describe(rects[i].second) << " overlaps " << rects[j].first
            << Describe(rects[j].second);
      }
    }
  }

  World world{3};
};

TEST_P(MissionHud, BriefingShowsTheTypedObjectiveAboveTheStartControlClearOfTheRest) {
  QuestManager& director = LoadBriefed();
  EXPECT_EQ(director.InstructionalDiscription->text, director.QuestObjective[0]);
  // The caption belongs to the Label child; the button object itself must carry no Text.
  EXPECT_EQ(Object("InstructionPanel/StartButton").GetComponent<Text>(), nullptr);
  EXPECT_EQ(Object("InstructionPanel/StartButton/Label").GetComponent<Text>()->text, "START");
  for (const ScreenShape& shape : kShapes) {
    // No world step follows the resize, so RectOf has to answer for the new size straight away.
    Screen::SetPixelSize(shape.width, shape.height);
    const std::string at =
        std::string(GetParam()) + " " + std::to_string(shape.width) + "x" + std::to_string(shape.height);
    ExpectOnScreenAndApart({"InstructionPanel", "LevelBadge", "ScoreBadge", "Joystick"}, at);
    const Rect panel = RectOf("InstructionPanel");
    const Rect start = RectOf("InstructionPanel/StartButton");
    const Rect objective = RectOf("InstructionPanel/Objective");
    EXPECT_TRUE(Inside(start, panel)) << at;
    EXPECT_TRUE(Inside(objective, panel)) << at;
    // With y growing downwards, the objective's lower edge must not pass the button's upper edge;
    // touching is allowed.
    EXPECT_LE(objective.yMax(), start.y) << at << ": the objective runs into the start control";
    EXPECT_GE(start.height, kThumb) << at;
    EXPECT_GE(director.InstructionalDiscription->fontSize, 24.f);
  }
}

TEST_P(MissionHud, InPlayPiecesStayInTheirCornersApartWithThumbSizedTargets) {
  QuestManager& director = LoadBriefed();
  // The game buttons are measured below, and RectOf fails for hidden pieces, so the level has to
  // be started first.
  director.StartGame();
  for (const char* contextual :
       {"GameButtons/EatButton", "GameButtons/PickButton", "GameButtons/ActionBar", "GameButtons/SpecialButton"}) {
    Object(contextual).SetActive(true);  // all at once: the most crowded moment
  }
  // QuestPanel itself is left out because it hangs over the left edge and would fail the on-screen
  // check; its Tab stands in for it here. KeyHint is a child of RunButton but must lie outside the
  // button's rectangle, as the two are compared like any other pair.
  const std::vector<std::string> pieces{"MapPanel",
                                        "QuestPanel/Tab",
                                        "LevelBadge",
                                        "ScoreBadge",
                                        "Joystick",
                                        "GameButtons/PauseButton",
                                        "GameButtons/AttackButton",
                                        "GameButtons/JumpButton",
                                        "GameButtons/RunButton",
                                        "GameButtons/RunButton/KeyHint",
                                        "GameButtons/EatButton",
                                        "GameButtons/PickButton",
                                        "GameButtons/ActionBar",
                                        "GameButtons/SkillButton",
                                        "GameButtons/SpecialButton"};
  for (const ScreenShape& shape : kShapes) {
    Screen::SetPixelSize(shape.width, shape.height);
    const std::string at =
        std::string(GetParam()) + " " + std::to_string(shape.width) + "x" + std::to_string(shape.height);
    ExpectOnScreenAndApart(pieces, at);
    // The mission panel hangs off the left edge (its rounded corners hidden) and clears the rest.
    const Rect quest = RectOf("QuestPanel");
    // The right edge must reach 300 logical units, so a panel that is slid away or too narrow
    // fails even though it overlaps nothing.
    EXPECT_GE(quest.xMax(), 300.f) << at;
    for (const std::string& piece : pieces) {
      // The tab is part of the panel, so it is not held to the rule that the other pieces stay
      // clear of it.
      if (piece == "QuestPanel/Tab") continue;
      EXPECT_FALSE(Overlap(quest, RectOf(piece))) << at << ": QuestPanel and " << piece;
    }
    for (const char* target : {"Joystick", "QuestPanel/Tab", "GameButtons/PauseButton", "GameButtons/AttackButton",
                               "GameButtons/JumpButton", "GameButtons/RunButton", "GameButtons/EatButton",
                               "GameButtons/PickButton", "GameButtons/SkillButton", "GameButtons/SpecialButton"}) {
      const Rect rect = RectOf(target);
      // Testing the shorter side rejects a target that is long but too thin. ActionBar and KeyHint
      // are not in this list, so no size is asked of them.
      EXPECT_GE(std::min(rect.width, rect.height), kThumb) << at << ": " << target;
    }
    // Stick bottom left, action buttons bottom right, pause top right, minimap top left.
    const Rect screen = ScreenRect();
    // The limits are shares of the logical screen, so they scale with its shape: at a width of
    // 1200 the stick must end before 400 and the attack button begin beyond 800.
    EXPECT_LT(RectOf("Joystick").xMax(), screen.width / 3.f) << at;
    EXPECT_GT(RectOf("Joystick").y, screen.height / 2.f) << at;
    EXPECT_GT(RectOf("GameButtons/AttackButton").x, screen.width * 2.f / 3.f) << at;
    EXPECT_GT(RectOf("GameButtons/AttackButton").y, screen.height / 2.f) << at;
    EXPECT_GT(RectOf("GameButtons/PauseButton").x, screen.width * 3.f / 4.f) << at;
    EXPECT_LT(RectOf("GameButtons/PauseButton").yMax(), screen.height / 4.f) << at;
    EXPECT_LT(RectOf("MapPanel").xMax(), screen.width / 4.f) << at;
    EXPECT_LT(RectOf("MapPanel").yMax(), screen.height / 3.f) << at;
  }
}

TEST_P(MissionHud, OutcomePanelsAreCentredCardsWithTheirControlsInside) {
  LoadBriefed();
  // Each panel with the buttons it must hold. A button added to a panel is not checked until it is
  // listed here.
  const std::pair<const char*, std::vector<const char*>> panels[] = {
      {"SuccessPanel", {"NextButton", "RetryButton", "HomeButton"}},
      {"QuestEndPanel", {"HomeButton"}},
      {"FailurePanel", {"RetryButton", "HomeButton"}},
      {"PausePanel", {"ResumeButton", "HomeButton"}},
  };
  for (const ScreenShape& shape : kShapes) {
    Screen::SetPixelSize(shape.width, shape.height);
    const std::string at = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    for (const auto& [panel, buttons] : panels) {
      SceneObject& shown = Object(panel);
      shown.SetActive(true);
      EXPECT_EQ(RectOf(panel), ScreenRect()) << at << ": " << panel << " dims the whole screen";
      // Card, Title and the buttons are looked up as siblings under the panel, so nesting does not
      // keep them within the card; their rectangles have to be compared.
      const Rect card = RectOf(std::string(panel) + "/Card");
      EXPECT_NEAR(card.Center().x, ScreenRect().Center().x, 1.f) << at << ": " << panel;
      EXPECT_NEAR(card.Center().y, ScreenRect().Center().y, 1.f) << at << ": " << panel;
      EXPECT_TRUE(Inside(RectOf(std::string(panel) + "/Title"), card)) << at << ": " << panel;
      std::vector<Rect> placed;
      for (const char* button : buttons) {
        const Rect rect = RectOf(std::string(panel) + "/" + button);
        EXPECT_TRUE(Inside(rect, card)) << at << ": " << panel << "/" << button;
        EXPECT_GE(rect.height, kThumb) << at << ": " << panel << "/" << button;
        // Each button is compared with those placed before it, so three buttons give three
        // comparisons and every pair is covered.
        for (const Rect& other : placed) EXPECT_FALSE(Overlap(rect, other)) << at << ": " << panel << "/" << button;
        placed.push_back(rect);
      }
      // Hidden again so that the panels are shown one at a time and the next shape starts from the
      // same state.
      shown.SetActive(false);
    }
  }
}

TEST_P(MissionHud, EveryControlCallsTheLevelsMissionDirector) {
  QuestManager& director = LoadBriefed();
  // Control paths and the director method each must name. Several panels have a HomeButton, and
  // every one of them is listed because each carries its own wiring.
  const std::pair<const char*, const char*> controls[] = {
      {"InstructionPanel/StartButton", "StartGame"}, {"QuestPanel/Tab", "SlideInOutQuestPanel"},
      {"GameButtons/PauseButton", "Pause"},          {"PausePanel/ResumeButton", "Resume"},
      {"PausePanel/HomeButton", "GotoHome"},         {"SuccessPanel/NextButton", "NextQuest"},
      {"SuccessPanel/RetryButton", "RetryQuest"},    {"SuccessPanel/HomeButton", "GotoHome"},
      {"QuestEndPanel/HomeButton", "GotoHome"},      {"FailurePanel/RetryButton", "RetryQuest"},
      {"FailurePanel/HomeButton", "GotoHome"},
  };
  for (const auto& [path, method] : controls) {
    // Object also finds hidden pieces, so the wiring of closed panels can be read without opening
    // them.
    const Button* button = Object(path).GetComponent<Button>();
    ASSERT_NE(button, nullptr) << path;
    // Exactly one call: a second would run an extra action on a click, and none would make the
    // calls[0] reads below invalid.
    ASSERT_EQ(button->onClick.calls.size(), 1u) << path;
    EXPECT_EQ(button->onClick.calls[0].target.Get(), &director.Object()) << path;
    EXPECT_EQ(button->onClick.calls[0].call.method, method) << path;
  }
  // The ones that stay in the level, pressed.
  auto press = [&](const char* path) { Object(path).GetComponent<Button>()->onClick.Invoke(); };
  // The presses invoke onClick directly, without a pointer or a visibility check, and no frame is
  // stepped between them, so each result must be in place when the handler returns. Their order
  // matters: start, then tab, then pause before resume. The next, retry and home controls are
  // checked for wiring only.
  press("InstructionPanel/StartButton");
  EXPECT_FALSE(director.InstructionPanel->ActiveSelf());
  EXPECT_TRUE(director.GameBtns->ActiveSelf());
  press("QuestPanel/Tab");
  // One press of the tab is expected to leave the panel's open flag false.
  EXPECT_FALSE(director.QuestPanel->GetComponent<Animator>()->GetBool("open"));
  press("GameButtons/PauseButton");
  EXPECT_TRUE(director.pausePanel->ActiveSelf());
  // Pausing must stop scaled time completely, and resuming must bring it back to exactly 1.
  EXPECT_EQ(world.time.timeScale, 0.0);
  press("PausePanel/ResumeButton");
  EXPECT_FALSE(director.pausePanel->ActiveSelf());
  EXPECT_EQ(world.time.timeScale, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Levels, MissionHud, ::testing::Values("Jungle", "Desert"));

}  // namespace
}  // namespace prowl
