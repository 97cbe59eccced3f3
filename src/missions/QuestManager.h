#pragma once
// The level's mission director: reads the mission index at level creation,
// places and skins the player's creature, types the objective out, starts the
// mission, compares check points, kills and meals with the mission's targets
// every frame, and completes, fails, pauses, retries or advances the mission,
// keeping the level score and the stored progress. One per level scene.

#include <string>
#include <vector>

#include "game/MissionDirectorLink.h"
#include "game/WebMissionLink.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace prowl {

class Button;
class GamePlay;
class MissionProgress;
class Prefs;
class SkinnedMeshRenderer;
class StatusC;
class Text;

class QuestManager : public Component, public MissionDirectorLink, public WebMissionLink {
  PROWL_COMPONENT(QuestManager, Component)
 public:
  static constexpr double kTypingInterval = 0.1;   // (s of game time) per objective character
  static constexpr double kCompletionDelay = 2.5;  // (s) from targets met to completion
  static constexpr double kCleanUpDelay = 1.5;     // (s) after completion
  static constexpr double kFailureFreeze = 1.0;    // (s) the world runs on behind the failure panel
  static constexpr int kKillScore = 100;
  static constexpr int kLastMissionBonus = 1000;
  // The log line of the last mission's completion: the end-to-end runs and
  // tests find the end of the game by it.
  static constexpr const char* kLastMissionCompletedLog = "Completed2";
  static constexpr int kHealthGrowth = 10;    // added to the maximum health per completed mission
  static constexpr int kManaGrowth = 5;       // added to the maximum mana per completed mission
  static constexpr int kReportedScore = 500;  // what analytics hears for every success and retry

  // ---- per mission, indexed by mission index; every list has N entries ----
  std::vector<Ref<SceneObject>> Quest;  // content roots, inactive until their mission starts
  std::vector<std::string> QuestObjective;
  std::vector<Ref<Transform>> activePlayerAt;  // start points (position only)
  std::vector<int> EatsInLevel;
  std::vector<int> CheckPointsInLevel;
  std::vector<int> KillsInLevel;
  std::vector<AssetRef<Material>> PlayerMat;  // one per skin, indexed by "setTexture"

  // ---- scene references ----
  Ref<SceneObject> Player;
  Ref<SkinnedMeshRenderer> rend;      // the creature's body; its texture shows the chosen skin
  Ref<SceneObject> InstructionPanel;  // first child: the start control, shown once typed out
  Ref<SceneObject> QuestPanel;        // animator with the bool "open" slides it
  Ref<SceneObject> SuccessPanel;
  Ref<SceneObject> QuestEndPanel;
  Ref<SceneObject> FailurePanel;
  Ref<SceneObject> pausePanel;
  Ref<SceneObject> mapPnl;    // optional
  Ref<SceneObject> GameBtns;  // optional at start
  Ref<SceneObject> Joystick;
  Ref<SceneObject> WinParticles;  // template of the celebration effect
  Ref<Text> QuestPnlInfo;
  Ref<Text> InstructionalDiscription;  // its object's sound source plays per typed character
  Ref<Text> Level;
  Ref<Text> CurrentScore;
  Ref<Text> scoreOnFail;
  Ref<Text> scoreOnSuccess;
  Ref<Button> pauseBtn;

  // ---- run-time state ----
  int currentQuest = 0;
  int enemyDead = 0;
  bool completionCheckOff = true;  // the per-frame completion check is off (registered as "temp")
  bool isCompleted = false;
  int textureValue = 0;
  int currentPlayer = 0;
  Ref<SceneObject> ActivePlayer;
  Ref<GamePlay> game;
  Ref<StatusC> status;

  // The stored mission index as every reader uses it: outside 0 … missionCount − 1
  // it reads as 0, with a log line.
  static int StoredMissionIndex(const Prefs& store, int missionCount);
  // The stored character choice; outside the table it reads as 0, with a log line.
  static int StoredPlayer(const Prefs& store);

  int MissionCount() const { return static_cast<int>(Quest.size()); }
  bool IsLastMission() const { return currentQuest == MissionCount() - 1; }

  void Awake() override;
  void Update() override;

  // Controls.
  // A press on the briefing: the first finishes the typing at once, the next
  // starts the mission. Return and Space do the same from the keyboard.
  void AdvanceBriefing();
  void StartGame();
  void NextQuest();
  void RetryQuest();
  void GotoHome();
  void Pause();
  void Resume();
  void SlideInOutQuestPanel();
  void SetData();
  void QuestCompleted();

  // MissionDirectorLink: called by the creature's StatusC.
  void saveData() override;
  void QuestFail() override;
  void DisablePauseButton() override;
  void CountEnemyKill() override;
  int CurrentPlayer() const override { return currentPlayer; }
  AssetRef<Material> PlayerSkin() const override;
  // WebMissionLink: called by web carriers.
  int MissionIndex() const override { return currentQuest; }
  void CountCheckPoint() override;

  static void Register(TypeBuilder<QuestManager>& t);

 private:
  Routine TypeOutBriefing();
  void FinishBriefing();
  bool BriefingShown() const;
  Routine CompleteAfter(double delay);
  Routine FreezeAfterFailure();
  bool TargetsMet() const;
  void CarryGrowth(StatusC& creature);
  int StoredMaximum(const char* key, const char* what, int own);
  void SetTimeScale(double scale);
  void SetLabel(const Ref<Text>& label, const std::string& text) const;
  // The mission counters and the level score (0 when a level is created).
  MissionProgress& Progress() const;
  static int Target(const std::vector<int>& targets, int index);

  // The maxima this mission was started with; the growth is added to them.
  int usedMaxHealth_ = 0;
  int usedMaxMana_ = 0;
  // The briefing being typed out, and its start control.
  bool briefingTyping_ = false;
  std::string briefingText_;
  Ref<SceneObject> briefingStart_;
};

}  // namespace prowl
