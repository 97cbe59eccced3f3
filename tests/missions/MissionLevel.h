/*
 * Gives the mission tests a playable level without a window or shipped scenes. The constructor
 * hands the world its store and content and loads the empty scene "Level". A test then writes any
 * stored keys, calls Build to create the objects, and steps time with Frame, Frames or Seconds.
 * Keys for the mission index and the character have to be written before Build, because the
 * director reads them as the level is created. The raw pointers are filled by Build and refer to
 * objects in the world, so they go stale after RemoveSceneObjects until Build runs again.
 */
#pragma once
// A small level built in code for the mission tests: the director with every
// panel and label, the player's creature (StatusC, GamePlay) and one content
// root per mission, on a headless world stepped at 1/64 s with the store in
// memory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "combat/StatusC.h"
#include "game/MissionProgress.h"
#include "missions/GamePlay.h"
#include "missions/QuestManager.h"
#include "missions/StoredKeys.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

namespace prowl::test {

// A power of two, so sums of frame times are exact: 64 frames are one second and 160 are 2.5 s,
// which lets tests name the very frame of an event.
inline constexpr double kFrame = 1.0 / 64.0;

// Trailing values left out are 0, so {"b"} is a mission that asks for nothing. The three counts
// are minimums that the director compares with its progress.
struct MissionSpec {
  std::string objective;
  int eats = 0;
  int checkPoints = 0;
  int kills = 0;
};

class MissionLevel : public ::testing::Test {
 protected:
  // An EXPECT reports a failed load but lets construction go on, as a fatal assertion cannot be
  // used in a constructor.
  MissionLevel() : content(MakeContent(contentFolder.Path())) {
    world.Provide(store);
    world.Provide(content);
    ContentError error;
    EXPECT_TRUE(SceneManager::Of(world).LoadNow("Level", error)) << error.reason;
  }
  // Empty scenes "MainMenu", "Loading" and "Level" (the active one) and the
  // game's mission table in a content folder of their own, so the level's
  // controls load real scenes.
  static std::filesystem::path MakeContent(const std::filesystem::path& root) {
    // Neither copy_file nor ofstream creates missing folders, so both must exist first.
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "missions");
    std::filesystem::copy_file(std::filesystem::path(PROWL_SOURCE_DIR) / "content/missions/MissionTable.json",
                               root / "missions/MissionTable.json", std::filesystem::copy_options::overwrite_existing);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // registry is built on this folder.
    std::ofstream(root / "scenes.json") << R"({"scenes": ["MainMenu", "Loading", "Level"]})";
    for (const char* scene : {"MainMenu", "Loading", "Level"}) {
      std::ofstream(root / "scenes" / (std::string(scene) + ".json")) << R"({"objects": []})";
    }
    // Handing the path back lets the call sit in the constructor's initializer, so the files exist
    // before `content` is constructed.
    return root;
  }
  std::string ActiveScene() { return SceneManager::Of(world).ActiveSceneName(); }

  // Builds the level; the director's level creation runs when this returns.
  void Build(const std::vector<MissionSpec>& missions) {
    // Holds back lifecycle calls until it is destroyed on return, so the director first runs with
    // every panel, label and list below already filled.
    World::LifecycleBatch batch(world);
    SceneObject& spider = world.CreateObject("Spider");
    spider.SetTag("Player");
    // Left inactive, so a test can see that the director activates the creature itself.
    spider.SetActive(false);
    status = &spider.AddComponent<StatusC>();
    // These maxima, 120 and 80, are what the tests expect whenever no usable stored value exists.
    status->maxHealth = 120;
    status->health = 120;
    status->maxMana = 80;
    status->mana = 80.f;
    game = &spider.AddComponent<GamePlay>();

    SceneObject& canvas = world.CreateObject("Canvas");
    auto panel = [&](const char* name) { return &world.CreateObject(name, &canvas.GetTransform()); };
    auto label = [&](const char* name, Transform* parent) {
      return &world.CreateObject(name, parent ? parent : &canvas.GetTransform()).AddComponent<Text>();
    };
    SceneObject* instruction = panel("InstructionPanel");
    startControl = &world.CreateObject("Start", &instruction->GetTransform());
    startControl->AddComponent<Button>();
    SceneObject& bar = world.CreateObject("ActionBar", &canvas.GetTransform());
    game->ActionBar = &bar.AddComponent<Image>();
    game->eat = panel("EatButton");
    game->pickBtn = panel("PickButton");

    SceneObject& directorObject = world.CreateObject("QuestManager");
    director = &directorObject.AddComponent<QuestManager>();
    QuestManager& d = *director;
    d.Player = &spider;
    d.InstructionPanel = instruction;
    d.InstructionalDiscription = label("Objective", &instruction->GetTransform());
    d.QuestPanel = panel("QuestPanel");
    d.QuestPnlInfo = label("QuestInfo", &d.QuestPanel->GetTransform());
    d.SuccessPanel = panel("SuccessPanel");
    d.QuestEndPanel = panel("QuestEndPanel");
    d.FailurePanel = panel("FailurePanel");
    d.pausePanel = panel("PausePanel");
    d.mapPnl = panel("MapPanel");
    d.GameBtns = panel("GameButtons");
    d.Joystick = panel("Joystick");
    d.pauseBtn = &world.CreateObject("Pause", &d.GameBtns->GetTransform()).AddComponent<Button>();
    d.Level = label("Level", nullptr);
    d.CurrentScore = label("CurrentScore", nullptr);
    d.scoreOnFail = label("ScoreOnFail", nullptr);
    d.scoreOnSuccess = label("ScoreOnSuccess", nullptr);
    // GameButtons and QuestPanel stay active here; that they are hidden during the briefing is
    // left to the director.
    for (SceneObject* hidden : {d.SuccessPanel.Get(), d.FailurePanel.Get(), d.pausePanel.Get(), d.mapPnl.Get()}) {
      hidden->SetActive(false);
    }
    d.WinParticles = &world.CreateTemplate("WinParticles");
    // The director's lists are parallel: entry i of each belongs to mission i. Start positions
    // differ in x, so mission 1 begins at (1, 0, 10).
    for (size_t i = 0; i < missions.size(); ++i) {
      SceneObject& root = world.CreateObject("Mission " + std::to_string(i));
      root.SetActive(false);
      d.Quest.push_back(&root);
      SceneObject& start = world.CreateObject("Start " + std::to_string(i));
      start.GetTransform().SetLocalPosition({static_cast<float>(i), 0.f, 10.f});
      d.activePlayerAt.push_back(&start.GetTransform());
      d.QuestObjective.push_back(missions[i].objective);
      d.EatsInLevel.push_back(missions[i].eats);
      d.CheckPointsInLevel.push_back(missions[i].checkPoints);
      d.KillsInLevel.push_back(missions[i].kills);
    }
  }

  void Frame() { world.Step(kFrame); }
  void Frames(int count) { world.StepFrames(count, kFrame); }
  // Steps until `seconds` of run time have passed (whole frames).
  void Seconds(double seconds) { world.StepSeconds(seconds, kFrame); }
  double Scale() const { return world.time.timeScale; }
  // An empty reference counts as not shown.
  bool Shown(const Ref<SceneObject>& object) const { return object && object->ActiveSelf(); }

  // Start-up done, start pressed.
  void Begin() {
    // The director needs one frame before StartGame. Any briefing text still being typed is cut
    // short here.
    Frame();
    director->StartGame();
  }

  // Declaration order matters: `content` is built from contentFolder, and `world`, declared after
  // all three, is destroyed before the store and content it was given.
  Prefs store;  // in memory
  TempFolder contentFolder{"prowl-missions"};
  AssetRegistry content;
  World world{11};
  StatusC* status = nullptr;
  GamePlay* game = nullptr;
  QuestManager* director = nullptr;
  SceneObject* startControl = nullptr;
};

}  // namespace prowl::test
