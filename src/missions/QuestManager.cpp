/*
 * Runs one mission from briefing to result. Awake reads the stored mission index, clears the
 * counters and starts TypeOutBriefing; StartGame ends the briefing, sets the creature's maxima and
 * opens the completion check. Update then compares the shared progress counters and enemyDead with
 * the mission's targets and starts CompleteAfter, which has QuestCompleted store score, growth and
 * next index. completionCheckOff is the gate between these phases: while it is true, Update
 * completes nothing. NextQuest, RetryQuest and GotoHome set the time scale back to 1 before they
 * change the scene.
 */
#include "missions/QuestManager.h"

#include "combat/StatusC.h"
#include "game/AnalyticsReporter.h"
#include "game/MissionProgress.h"
#include "game/Partner.h"
#include "game/Show.h"
#include "missions/GamePlay.h"
#include "missions/StoredKeys.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace prowl {

namespace {
// An unset panel counts as hidden, and so does an active one under an inactive parent.
bool Shown(const Ref<SceneObject>& panel) { return panel && panel->ActiveInHierarchy(); }

// The level name analytics hears: "Level" and a mission index.
std::string LevelName(int missionIndex) { return "Level" + std::to_string(missionIndex); }

// Gives a pointer into the list, or null for an index outside it: in a list of three, 2 is found
// while 3 and -1 give null. The mission lists may differ in length, so they are read through this.
template <class T>
const T* Entry(const std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// Only the returned index falls back; the stored value is left as it is. With five missions, 0 to
// 4 pass and a stored 5 plays mission 0. A level with no missions also gives 0, so the result
// alone does not prove that a list has an entry.
int QuestManager::StoredMissionIndex(const Prefs& store, int missionCount) {
  const int stored = store.GetInt(stored::kCurrentQuest);
  if (stored >= 0 && stored < missionCount) return stored;
  Log("Stored mission index ", stored, " is outside the ", missionCount,
      " missions of this level; mission 0 is played");
  return 0;
}

int QuestManager::StoredPlayer(const Prefs& store) {
  const int stored = store.GetInt(stored::kPlayer);
  if (stored >= 0 && stored < stored::kPlayerChoices) return stored;
  Log("Stored character ", stored, " is outside the ", stored::kPlayerChoices, " characters; character 0 is played");
  return 0;
}

void QuestManager::Awake() {
  textureValue = Prefs::Of(GetWorld()).GetInt(stored::kSetTexture);
  Progress().currentScore = 0;
  currentQuest = StoredMissionIndex(Prefs::Of(GetWorld()), MissionCount());
  Show(QuestEndPanel, false);
  Progress().EatCount = 0;
  Progress().CheckPoint = 0;
  enemyDead = 0;
  // Closed until StartGame: the counters are 0 here, and a mission whose targets are all 0 would
  // otherwise complete during its briefing.
  completionCheckOff = true;
  for (const auto* list : {&EatsInLevel, &CheckPointsInLevel, &KillsInLevel}) {
    if (static_cast<int>(list->size()) < MissionCount()) {
      Log(Object().Path(), ": a mission target list has ", list->size(), " entries for ", MissionCount(),
          " missions; the missing targets are 0");
    }
  }
  StartRoutine(TypeOutBriefing());
}

// Plays the mission index read at level creation: the stored one is read (and
// an unusable one logged) once per load.
Routine QuestManager::TypeOutBriefing() {
  Show(QuestPanel, false);
  currentPlayer = StoredPlayer(Prefs::Of(GetWorld()));

  if (Player) {
    Player->SetActive(true);
    // A mission without a start point leaves the creature where the scene has it.
    if (const Ref<Transform>* start = Entry(activePlayerAt, currentQuest); start && *start) {
      Player->GetTransform().SetPosition((*start)->Position());
    }
    ActivePlayer = Player;
    if (AssetRef<Material> skin = PlayerSkin(); skin && rend) rend->GetMaterial().mainTexture = skin->mainTexture;
    // Both are looked up on the creature and stay as they were without one, so later steps test
    // them before use.
    game = Player->GetComponent<GamePlay>();
    status = Player->GetComponent<StatusC>();
  }

  Show(GameBtns, false);
  SetTimeScale(1.0);
  Show(InstructionPanel, true);
  SceneObject* startControl = nullptr;
  if (InstructionPanel && !InstructionPanel->GetTransform().Children().empty()) {
    // The panel's first child is taken as the start control. It stays hidden while the text is
    // typed, and FinishBriefing shows it, so the order of the panel's children matters.
    startControl = &InstructionPanel->GetTransform().Children().front()->Object();
    startControl->SetActive(false);
  }
  briefingStart_ = startControl;
  SetLabel(InstructionalDiscription, "");
  const std::string* entry = Entry(QuestObjective, currentQuest);
  // Kept in a member so that FinishBriefing can show the whole text when the typing is cut short.
  briefingText_ = entry ? *entry : std::string();
  briefingTyping_ = true;
  // One character (code point) at a time, so "ë" never shows half typed.
  const size_t characters = CodePointCount(briefingText_);
  // Typed into one buffer for the whole objective: no allocation per character.
  if (InstructionalDiscription) InstructionalDiscription->text.reserve(briefingText_.size());
  // The flag is tested again after each wait: when AdvanceBriefing has finished the text
  // meanwhile, the loop ends instead of writing a shorter piece over it. "Hunt" takes four passes,
  // "H" to "Hunt"; an empty objective takes none and finishes at once.
  for (size_t typed = 1; typed <= characters && briefingTyping_; ++typed) {
    if (InstructionalDiscription) {
      InstructionalDiscription->text.assign(FirstCodePoints(briefingText_, typed));
      if (auto* sound = InstructionalDiscription->Object().GetComponent<AudioSource>()) sound->Play();
    }
    co_await Wait(kTypingInterval);
  }
  // Still set only when the typing ran to its end; a briefing cut short has been through
  // FinishBriefing already.
  if (briefingTyping_) FinishBriefing();
}

void QuestManager::FinishBriefing() {
  briefingTyping_ = false;
  SetLabel(InstructionalDiscription, briefingText_);
  if (briefingStart_) briefingStart_->SetActive(true);
  // Missions count from 0 in the code and from 1 on screen, so mission 0 shows as 1.
  SetLabel(Level, std::to_string(currentQuest + 1));
}

bool QuestManager::BriefingShown() const { return Shown(InstructionPanel); }

// The first call during typing completes the text, and the next one starts the mission. Once
// StartGame has hidden the panel, further calls do nothing, so a running mission is not started
// again.
void QuestManager::AdvanceBriefing() {
  if (!BriefingShown()) return;
  if (briefingTyping_) FinishBriefing();
  else StartGame();
}

void QuestManager::StartGame() {
  Show(InstructionPanel, false);
  if (const Ref<SceneObject>* root = Entry(Quest, currentQuest); root && *root) (*root)->SetActive(true);
  Show(QuestPanel, true);
  const std::string* objective = Entry(QuestObjective, currentQuest);
  SetLabel(QuestPnlInfo, objective ? *objective : std::string());
  Show(GameBtns, true);
  if (game) game->picked = false;
  if (status) {
    // The maxima come first, because the two lines below fill health and mana up to them.
    CarryGrowth(*status);
    status->health = status->maxHealth;
    status->mana = static_cast<float>(status->maxMana);
  } else {
    // Without a creature record the stored maxima serve as the base, so that completion still has
    // values to add the growth to.
    usedMaxHealth_ = Prefs::Of(GetWorld()).GetInt(stored::kHP);
    usedMaxMana_ = Prefs::Of(GetWorld()).GetInt(stored::kMP);
  }
  // From here on Update may complete the mission. isCompleted is cleared with it, as CompleteAfter
  // skips the result while that is set.
  completionCheckOff = false;
  isCompleted = false;
  enemyDead = 0;
  Progress().CheckPoint = 0;
  Show(mapPnl, true);
  Show(GameBtns, true);
}

// Mission 0 stores the creature's own maxima; later missions take the stored
// ones, falling back to the creature's own when a stored value is absent or
// not above 0 (a store from before mission 0 was ever started). The maxima
// used are kept: completion adds the growth to them.
void QuestManager::CarryGrowth(StatusC& creature) {
  Prefs& store = Prefs::Of(GetWorld());
  if (currentQuest == 0) {
    store.SetInt(stored::kHP, creature.maxHealth);
    store.SetInt(stored::kMP, creature.maxMana);
  } else {
    // With an own maximum of 100, a stored 120 gives 120, while a stored 0 or a missing key leaves
    // 100.
    creature.maxHealth = StoredMaximum(stored::kHP, "health", creature.maxHealth);
    creature.maxMana = StoredMaximum(stored::kMP, "mana", creature.maxMana);
  }
  usedMaxHealth_ = creature.maxHealth;
  usedMaxMana_ = creature.maxMana;
}

// An absent key is the normal case of a store from before mission 0: no line.
int QuestManager::StoredMaximum(const char* key, const char* what, int own) {
  Prefs& store = Prefs::Of(GetWorld());
  if (!store.HasKey(key)) return own;
  const int value = store.GetInt(key);
  if (value > 0) return value;
  Log("Stored ", key, " ", value, " is not usable; the creature keeps its own maximum ", what, " ", own);
  return own;
}

void QuestManager::Update() {
  // Stepping away from the window during a mission pauses it, as the pause control would.
  if (Input::FocusLost() && Shown(GameBtns) && !Shown(pausePanel)) Pause();
  // Return once the typing is done is the start control's own shortcut.
  if (BriefingShown() &&
      (Input::GetKeyDown(KeyCode::Space) ||
       (briefingTyping_ && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))))) {
    AdvanceBriefing();
  }
  SetLabel(CurrentScore, std::to_string(Progress().currentScore));
  SetLabel(scoreOnFail, std::to_string(Progress().currentScore));
  // A failure already on screen blocks completion, even if the last target is met while time still
  // runs.
  const bool failed = FailurePanel && FailurePanel->ActiveSelf();
  if (currentQuest < MissionCount() && !completionCheckOff && TargetsMet() && !failed) {
    // Closed before the routine starts, so the next frames, on which the targets are still met, do
    // not start it again.
    completionCheckOff = true;
    StartRoutine(CompleteAfter(kCompletionDelay));
  }
}

// A missing entry gives 0, a target that is met from the start.
int QuestManager::Target(const std::vector<int>& targets, int index) {
  const int* target = Entry(targets, index);
  return target ? *target : 0;
}

// All three targets must be met at once, and going past one does no harm. With targets of 3 meals,
// 0 check points and 2 kills, the mission is met at the third meal and second kill, in either
// order.
bool QuestManager::TargetsMet() const {
  return Progress().CheckPoint >= Target(CheckPointsInLevel, currentQuest) &&
         enemyDead >= Target(KillsInLevel, currentQuest) && Progress().EatCount >= Target(EatsInLevel, currentQuest);
}

Routine QuestManager::CompleteAfter(double delay) {
  // With these controls hidden, Update no longer pauses on lost focus during the delay, since it
  // asks for them to be shown.
  Show(GameBtns, false);
  if (!isCompleted) {
    // Set before the wait, so a second run of this routine in the meantime would skip the result
    // and not count the score twice.
    isCompleted = true;
    co_await Wait(delay);
    QuestCompleted();
    if (game && game->ActionBar) game->ActionBar->fillAmount = 0.f;
    // The counters are cleared only after the result is stored; the level score is left for the
    // labels.
    Progress().CheckPoint = 0;
    Progress().EatCount = 0;
    enemyDead = 0;
  }
  if (WinParticles && ActivePlayer) {
    GetWorld().Instantiate(*WinParticles, ActivePlayer->GetTransform().Position(),
                           WinParticles->GetTransform().Rotation());
  }
  co_await Wait(kCleanUpDelay);
  // Tidies up after a meal that was in progress when the mission completed: its panels are shut
  // and the meal flag is cleared.
  if (game) {
    game->shutPanals();
    game->Action = false;
  }
}

// The level score reaches the stored total once per completed mission,
// whichever way the level is left afterwards.
void QuestManager::QuestCompleted() {
  Prefs& store = Prefs::Of(GetWorld());
  // Read before anything is written, so the label and the stored total both add the level score to
  // the same base.
  const int total = store.GetInt(stored::kScore);
  if (IsLastMission()) {
    Show(QuestEndPanel, true);
    Progress().currentScore = AddSaturated(Progress().currentScore, kLastMissionBonus);
    Log(kLastMissionCompletedLog);
    // The index in memory starts over too. RetryQuest stores this value back, so a replay from
    // here begins at mission 0.
    currentQuest = 0;
    SetLabel(scoreOnSuccess, std::to_string(AddSaturated(total, Progress().currentScore)));
    // The game starts over: only the mission progress goes; skins, name,
    // settings, consent, save slots, ad and promotion keys stay.
    Prefs::Batch reset(store);
    store.DeleteKey(stored::kCurrentQuest);
    store.DeleteKey(stored::kHP);
    store.DeleteKey(stored::kMP);
    // The total outlives the restart: it is written with this level's score added rather than
    // deleted with the keys above.
    store.SetInt(stored::kScore, AddSaturated(total, Progress().currentScore));
    reset.Commit();
  } else {
    Show(SuccessPanel, true);
    // The bonus joins the level score before the total is formed. With 500 stored, a level score
    // of 120 and a draw of 150, the level score becomes 270 and the total 770.
    Progress().currentScore = AddSaturated(Progress().currentScore, Rng().Range(100, 250));
    SetLabel(scoreOnSuccess, std::to_string(AddSaturated(total, Progress().currentScore)));
    // Stored now, not on Next: a game closed on the success panel resumes at
    // the next mission, and the level score is counted once.
    Prefs::Batch progress(store);
    // Only the stored index moves on; currentQuest stays at the completed mission. After mission 2
    // the store holds 3 and memory 2, so NextQuest's own step arrives at 3 and RetryQuest can
    // still put 2 back.
    store.SetInt(stored::kCurrentQuest, AddSaturated(currentQuest, 1));
    // Built on the maxima kept at StartGame, so changes made to the creature's record during the
    // mission do not enter the growth.
    store.SetInt(stored::kHP, AddSaturated(usedMaxHealth_, kHealthGrowth));
    store.SetInt(stored::kMP, AddSaturated(usedMaxMana_, kManaGrowth));
    store.SetInt(stored::kScore, AddSaturated(total, Progress().currentScore));
    progress.Commit();
  }
  // Time stands still behind the result panel until one of the ways out sets the scale to 1 again.
  SetTimeScale(0.0);
}

void QuestManager::NextQuest() {
  currentQuest = AddSaturated(currentQuest, 1);
  Prefs::Of(GetWorld()).SetInt(stored::kCurrentQuest, currentQuest);
  Show(SuccessPanel, false);
  completionCheckOff = false;
  SetTimeScale(1.0);
  SceneManager::Of(GetWorld()).LoadScene("Loading");
  if (AnalyticsReporter* analytics = PartnerInWorld<AnalyticsReporter>(*this, "the level success is not reported")) {
    // currentQuest has been raised by now, so finishing mission 0 is reported as "Level1".
    analytics->LogLevelSuccess(LevelName(currentQuest), kReportedScore);
  }
}

// A retry replays the mission on screen: after its completion (the next index
// already stored) that is the completed mission, so its index is stored back.
void QuestManager::RetryQuest() {
  Prefs::Of(GetWorld()).SetInt(stored::kCurrentQuest, currentQuest);
  SetTimeScale(1.0);
  SceneManager::Of(GetWorld()).ReloadActiveScene();
  if (AnalyticsReporter* analytics = PartnerInWorld<AnalyticsReporter>(*this, "the level failure is not reported")) {
    analytics->LogLevelFail(LevelName(currentQuest), kReportedScore);
  }
}

// Writes nothing to the store. A completed mission has been stored by QuestCompleted, and the
// level score starts at 0 again in the next Awake.
void QuestManager::GotoHome() {
  SetTimeScale(1.0);
  SceneManager::Of(GetWorld()).LoadScene("MainMenu");
}

// Swaps the play controls for the pause panel, which also keeps Update from pausing again on a
// further loss of focus. Resume undoes all three steps.
void QuestManager::Pause() {
  Show(pausePanel, true);
  Show(GameBtns, false);
  SetTimeScale(0.0);
}

void QuestManager::Resume() {
  SetTimeScale(1.0);
  Show(GameBtns, true);
  Show(pausePanel, false);
}

// The panel appears at once and from then on blocks completion in Update, while time runs on until
// FreezeAfterFailure stops it.
void QuestManager::QuestFail() {
  Show(FailurePanel, true);
  Show(GameBtns, false);
  Show(mapPnl, false);
  StartRoutine(FreezeAfterFailure());
}

Routine QuestManager::FreezeAfterFailure() {
  co_await Wait(kFailureFreeze);
  SetTimeScale(0.0);
}

// The death keeps the stored total: it is what the player has earned and
// spends in the skin shop, not this level's score.
void QuestManager::saveData() {
  if (!ActivePlayer) return;
  Prefs& store = Prefs::Of(GetWorld());
  const Vec3 position = ActivePlayer->GetTransform().Position();
  Prefs::Batch save(store);
  // The index is that of the mission being played, so the next load starts this mission again.
  store.SetInt(stored::kCurrentQuest, currentQuest);
  store.SetFloat(stored::kPlayerPositionX, position.x);
  store.SetFloat(stored::kPlayerPositionY, position.y);
  store.SetFloat(stored::kPlayerPositionZ, position.z);
  save.Commit();
}

// Puts the creature at the position saveData stored. Each axis has its own default for a missing
// key, so without a saved position the creature goes to the default place rather than staying put.
void QuestManager::SetData() {
  if (!ActivePlayer) return;
  Prefs& store = Prefs::Of(GetWorld());
  ActivePlayer->GetTransform().SetPosition({store.GetFloat(stored::kPlayerPositionX, stored::kPlayerPositionXDefault),
                                            store.GetFloat(stored::kPlayerPositionY, stored::kPlayerPositionYDefault),
                                            store.GetFloat(stored::kPlayerPositionZ, stored::kPlayerPositionZDefault)});
}

void QuestManager::SlideInOutQuestPanel() {
  Animator* animator = QuestPanel ? QuestPanel->GetComponent<Animator>() : nullptr;
  if (!animator) {
    Log(Object().Path(), ": the mission panel has no animator to slide it");
    return;
  }
  // The animator's own flag holds whether the panel is out, so there is no second state here to
  // keep in step.
  animator->SetBool("open", !animator->GetBool("open"));
}

// Bars only the button: Update's pause on lost focus calls Pause directly and still works.
void QuestManager::DisablePauseButton() {
  if (pauseBtn) pauseBtn->interactable = false;
}

// One kill counts twice over: toward the mission's kill target and, by kKillScore, toward the
// level score.
void QuestManager::CountEnemyKill() {
  enemyDead = AddSaturated(enemyDead, 1);
  Progress().currentScore = AddSaturated(Progress().currentScore, kKillScore);
}

void QuestManager::CountCheckPoint() { Progress().CheckPoint = AddSaturated(Progress().CheckPoint, 1); }

// A level without skins gives an empty reference, and the briefing then leaves the creature's
// texture alone. With four skins, a stored 3 wears the last one, while a stored 4 is logged and
// wears skin 0.
AssetRef<Material> QuestManager::PlayerSkin() const {
  const int stored = Prefs::Of(GetWorld()).GetInt(stored::kSetTexture);
  if (const AssetRef<Material>* skin = Entry(PlayerMat, stored)) return *skin;
  if (PlayerMat.empty()) return {};
  Log("Stored skin ", stored, " is outside the ", PlayerMat.size(), " skins of this level; skin 0 is worn");
  return PlayerMat.front();
}

// Meals, check points and the level score live in this record of the world, while kills are
// counted in enemyDead here. EatCount is only cleared and read in this class, so whatever counts
// meals must raise it in the same record.
MissionProgress& QuestManager::Progress() const { return MissionProgress::Of(GetWorld()); }

// Acts on the clock of the whole world, so each stop at 0 relies on a later call with 1.
void QuestManager::SetTimeScale(double scale) { GetWorld().time.timeScale = scale; }

void QuestManager::SetLabel(const Ref<Text>& label, const std::string& text) const {
  if (label) label->text = text;
}

void QuestManager::Register(TypeBuilder<QuestManager>& t) {
  // completionCheckOff is registered under the name "temp", so anything that finds fields by name
  // has to use that one.
  t.Field("Quest", &QuestManager::Quest)
      .Field("QuestObjective", &QuestManager::QuestObjective)
      .Field("activePlayerAt", &QuestManager::activePlayerAt)
      .Field("EatsInLevel", &QuestManager::EatsInLevel)
      .Field("CheckPointsInLevel", &QuestManager::CheckPointsInLevel)
      .Field("KillsInLevel", &QuestManager::KillsInLevel)
      .Field("PlayerMat", &QuestManager::PlayerMat)
      .Field("Player", &QuestManager::Player)
      .Field("rend", &QuestManager::rend)
      .Field("InstructionPanel", &QuestManager::InstructionPanel)
      .Field("QuestPanel", &QuestManager::QuestPanel)
      .Field("SuccessPanel", &QuestManager::SuccessPanel)
      .Field("QuestEndPanel", &QuestManager::QuestEndPanel)
      .Field("FailurePanel", &QuestManager::FailurePanel)
      .Field("pausePanel", &QuestManager::pausePanel)
      .Field("mapPnl", &QuestManager::mapPnl)
      .Field("GameBtns", &QuestManager::GameBtns)
      .Field("Joystick", &QuestManager::Joystick)
      .Field("WinParticles", &QuestManager::WinParticles)
      .Field("QuestPnlInfo", &QuestManager::QuestPnlInfo)
      .Field("InstructionalDiscription", &QuestManager::InstructionalDiscription)
      .Field("Level", &QuestManager::Level)
      .Field("CurrentScore", &QuestManager::CurrentScore)
      .Field("scoreOnFail", &QuestManager::scoreOnFail)
      .Field("scoreOnSuccess", &QuestManager::scoreOnSuccess)
      .Field("pauseBtn", &QuestManager::pauseBtn)
      .Field("currentQuest", &QuestManager::currentQuest)
      .Field("enemyDead", &QuestManager::enemyDead)
      .Field("temp", &QuestManager::completionCheckOff)
      .Field("isCompleted", &QuestManager::isCompleted)
      .Field("textureValue", &QuestManager::textureValue)
      .Field("currentPlayer", &QuestManager::currentPlayer)
      .Field("ActivePlayer", &QuestManager::ActivePlayer)
      .Field("game", &QuestManager::game)
      .Field("status", &QuestManager::status);
  // These can be reached by name. CountEnemyKill, CountCheckPoint and DisablePauseButton are not
  // among them and are for callers in code.
  t.Method("AdvanceBriefing", &QuestManager::AdvanceBriefing)
      .Method("StartGame", &QuestManager::StartGame)
      .Method("NextQuest", &QuestManager::NextQuest)
      .Method("RetryQuest", &QuestManager::RetryQuest)
      .Method("GotoHome", &QuestManager::GotoHome)
      .Method("Pause", &QuestManager::Pause)
      .Method("Resume", &QuestManager::Resume)
      .Method("SlideInOutQuestPanel", &QuestManager::SlideInOutQuestPanel)
      .Method("SetData", &QuestManager::SetData)
      .Method("saveData", &QuestManager::saveData)
      .Method("QuestFail", &QuestManager::QuestFail);
}

PROWL_REGISTER_COMPONENT(QuestManager);

}  // namespace prowl
