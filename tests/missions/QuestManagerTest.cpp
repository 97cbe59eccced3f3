// The mission director on a level built in code: briefing, start, the
// completion check and delay, failure, pause, the stored keys and the
// controls that leave the level.

#include "MissionLevel.h"

#include <optional>
#include <set>
#include <tuple>

#include "monetization/FbAnalytics.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/sdk/SdkServices.h"

namespace prowl::test {
namespace {

// Mission 0 needs one eat and two kills, mission 1 one checkpoint and mission 2 nothing. Being the
// last, mission 2 takes the director's end-of-game path.
const std::vector<MissionSpec> kThree = {{"Eat", 1, 0, 2}, {"Reach the ally", 0, 1, 0}, {"Last", 0, 0, 0}};

using QuestManagerTest = MissionLevel;

// Six frames are 0.094 s and seven are 0.109 s, so each step shows in the seventh. After the last
// letter one more wait passes before the start control appears.
TEST_F(QuestManagerTest, BriefingTypesOneCharacterPerTenthOfASecondThenOffersStart) {
  Build(kThree);
  Text& typed = *director->InstructionalDiscription;
  EXPECT_EQ(typed.text, "E");  // the first step runs at level creation
  EXPECT_FALSE(startControl->ActiveSelf());
  EXPECT_TRUE(status->Object().ActiveSelf());
  EXPECT_EQ(status->GetTransform().Position(), Vec3(0.f, 0.f, 10.f));
  // At 1/64 s frames each 0.1 s wait ends in its 7th frame (0.109 s).
  Frames(6);
  EXPECT_EQ(typed.text, "E");
  Frame();
  EXPECT_EQ(typed.text, "Ea");
  Frames(7);
  EXPECT_EQ(typed.text, "Eat");
  EXPECT_FALSE(startControl->ActiveSelf());
  Frames(6);
  EXPECT_FALSE(startControl->ActiveSelf());
  Frame();
  EXPECT_TRUE(startControl->ActiveSelf());
  // The label counts from 1, while the mission index counts from 0.
  EXPECT_EQ(director->Level->text, "1");
  // Keeps a mission from completing while its briefing is still up.
  EXPECT_TRUE(director->completionCheckOff);
  EXPECT_FALSE(Shown(director->GameBtns));
  EXPECT_FALSE(Shown(director->QuestPanel));
}

// "ë" takes two bytes and "–" three: each is typed whole, in one 0.1 s step.
TEST_F(QuestManagerTest, BriefingTypesCharactersNotBytes) {
  Build({{"Zo\u00eb \u2013 go"}});
  Text& typed = *director->InstructionalDiscription;
  // The spaces are steps of their own. With the "Z" typed at level creation, these seven make
  // eight characters.
  const std::vector<std::string> steps = {
      "Zo", "Zo\u00eb", "Zo\u00eb ", "Zo\u00eb \u2013", "Zo\u00eb \u2013 ", "Zo\u00eb \u2013 g", "Zo\u00eb \u2013 go"};
  EXPECT_EQ(typed.text, "Z");
  for (const std::string& step : steps) {
    Frames(7);
    EXPECT_EQ(typed.text, step);
  }
  EXPECT_FALSE(startControl->ActiveSelf());
  Frames(7);
  EXPECT_TRUE(startControl->ActiveSelf()) << "8 characters, 0.8 s";
}

// Return or Space (or a press on the panel) finishes the typing at once; the
// next press starts the mission. Return then belongs to the start control.
class BriefingPress : public MissionLevel, public ::testing::WithParamInterface<KeyCode> {};

TEST_P(BriefingPress, FinishesTheTypingAndTheNextPressStarts) {
  const KeyCode key = GetParam();
  Build(kThree);
  Text& typed = *director->InstructionalDiscription;
  InputSystem& input = world.System<InputSystem>();
  // Three frames are less than one 0.1 s wait, so the typing is still at its first letter when the
  // key goes down.
  Frames(3);
  input.SetKey(key, true);
  Frame();
  // Released after a single frame, so the key counts as one press.
  input.SetKey(key, false);
  EXPECT_EQ(typed.text, "Eat");
  EXPECT_TRUE(startControl->ActiveSelf());
  EXPECT_EQ(director->Level->text, "1");
  EXPECT_TRUE(Shown(director->InstructionPanel)) << "the same press does not start too";
  // Nearly three typing steps long: a typing routine still running would alter the text by now.
  Frames(20);
  EXPECT_EQ(typed.text, "Eat") << "the typing stays finished";
  // Called directly, since a key press would now go to the start control.
  director->AdvanceBriefing();
  EXPECT_FALSE(Shown(director->InstructionPanel));
  EXPECT_TRUE(Shown(director->QuestPanel));
  EXPECT_TRUE(Shown(director->GameBtns));
  director->AdvanceBriefing();  // a press once the mission runs does nothing
  EXPECT_TRUE(Shown(director->QuestPanel));
}
INSTANTIATE_TEST_SUITE_P(ReturnAndSpace, BriefingPress, ::testing::Values(KeyCode::Return, KeyCode::Space));

// The window losing focus pauses a mission in play as the pause control
// would; the briefing and a paused game stay as they are.
TEST_F(QuestManagerTest, LosingTheWindowsFocusPausesAMissionInPlay) {
  Build(kThree);
  InputSystem& input = world.System<InputSystem>();
  // Losing focus during the briefing must leave the pause panel hidden, or the typing would stand
  // still with game time.
  input.LoseFocus();
  Frame();
  EXPECT_FALSE(Shown(director->pausePanel)) << "the briefing is not a mission in play";
  Begin();
  // Held down on purpose, to see that losing focus releases it.
  input.SetKey(KeyCode::W, true);
  Frame();
  input.LoseFocus();
  Frame();
  EXPECT_TRUE(Shown(director->pausePanel));
  EXPECT_FALSE(Shown(director->GameBtns));
  EXPECT_EQ(world.time.timeScale, 0.0);
  EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "a key held when the focus left is let go";
  // A second loss while already paused must not stack: the single Resume below has to bring play
  // back.
  input.LoseFocus();
  Frame();
  director->Resume();
  EXPECT_EQ(world.time.timeScale, 1.0);
  EXPECT_TRUE(Shown(director->GameBtns));
}

// With nothing to type there is no wait either, so the control shows before any frame is stepped.
TEST_F(QuestManagerTest, EmptyObjectiveShowsTheStartControlAtOnce) {
  Build({{"", 0, 0, 0}});
  EXPECT_TRUE(startControl->ActiveSelf());
  EXPECT_EQ(director->Level->text, "1");
}

TEST_F(QuestManagerTest, StartOfMissionZeroStoresTheCreaturesOwnMaximaAndOpensPlay) {
  Build(kThree);
  // Lowered first, so the check for 120 proves that the start refills health from the maximum.
  status->health = 3;
  Begin();
  EXPECT_EQ(store.GetInt(stored::kHP), 120);
  EXPECT_EQ(store.GetInt(stored::kMP), 80);
  // Mission 0 ignores what is stored and writes the creature's own maxima to the store, the base
  // for growth in later missions.
  EXPECT_EQ(status->health, 120);
  EXPECT_FLOAT_EQ(status->mana, 80.f);
  EXPECT_TRUE(director->Quest[0]->ActiveSelf());
  EXPECT_FALSE(director->Quest[1]->ActiveSelf());
  EXPECT_FALSE(Shown(director->InstructionPanel));
  EXPECT_TRUE(Shown(director->QuestPanel));
  EXPECT_EQ(director->QuestPnlInfo->text, "Eat");
  EXPECT_TRUE(Shown(director->GameBtns));
  EXPECT_TRUE(Shown(director->mapPnl));
  EXPECT_FALSE(director->completionCheckOff);
}

struct GrowthCase {
  const char* stored;  // what the store holds before mission 1
  // An empty optional leaves the key out of the store, which is a different case from a stored 0.
  std::optional<int> hp, mp;
  int maxHealth, maxMana;  // the maxima mission 1 plays with
};

// A stored maximum that is absent or not above 0 gives way to the creature's
// own (120 / 80); the growth (+10 / +5) is added to the maximum played with.
TEST_F(QuestManagerTest, LaterMissionsTakeTheStoredMaximaUnlessAbsentOrNotPositive) {
  const std::vector<GrowthCase> cases = {
      {"both usable", 150, 95, 150, 95}, {"both absent", {}, {}, 120, 80},       {"HP zero", 0, 60, 120, 60},
      {"MP negative", 140, -5, 140, 80}, {"HP absent, MP zero", {}, 0, 120, 80},
  };
  for (const GrowthCase& c : cases) {
    SCOPED_TRACE(c.stored);
    // The previous case won its mission and stored a new index and larger maxima; these must not
    // leak into this one.
    store.DeleteAll();
    store.SetInt(stored::kCurrentQuest, 1);
    if (c.hp) store.SetInt(stored::kHP, *c.hp);
    if (c.mp) store.SetInt(stored::kMP, *c.mp);
    LogCapture log;
    // Mission 1 has no targets, so it completes by itself, and a third mission follows it because
    // winning the last one would delete the stored maxima.
    Build({{"a"}, {"", 0, 0, 0}, {"c"}});
    Begin();
    EXPECT_EQ(status->maxHealth, c.maxHealth);
    EXPECT_EQ(status->health, c.maxHealth);
    EXPECT_EQ(status->maxMana, c.maxMana);
    EXPECT_FLOAT_EQ(status->mana, static_cast<float>(c.maxMana));
    // Only a stored value that is there and unusable is worth a line.
    EXPECT_EQ(log.Contains("Stored HP"), c.hp.has_value() && *c.hp <= 0);
    EXPECT_EQ(log.Contains("Stored MP"), c.mp.has_value() && *c.mp <= 0);
    // The check fires in the first frame and completion follows 2.5 s later, so 2.6 s is enough
    // for both.
    Seconds(2.6);
    ASSERT_TRUE(Shown(director->SuccessPanel));
    // For the first case, 150 and 95 become 160 and 100; with nothing stored, 120 and 80 become
    // 130 and 85.
    EXPECT_EQ(store.GetInt(stored::kHP), c.maxHealth + 10);
    EXPECT_EQ(store.GetInt(stored::kMP), c.maxMana + 5);
    world.RemoveSceneObjects();
  }
}

TEST_F(QuestManagerTest, StoredMissionIndexOutsideTheListReadsAsZero) {
  // With three missions, 3 is the first index past the end; 99 lies far beyond it and -1 lies
  // below the range.
  for (int storedIndex : {3, 99, -1}) {
    store.SetInt(stored::kCurrentQuest, storedIndex);
    LogCapture log;
    Build(kThree);
    EXPECT_EQ(director->currentQuest, 0) << storedIndex;
    EXPECT_EQ(log.Count("outside the 3 missions"), 1) << "once per load, index " << storedIndex;
    // The first letter of mission 0's objective, so the briefing follows the corrected index too.
    EXPECT_EQ(director->InstructionalDiscription->text, "E");
    world.RemoveSceneObjects();
  }
}

TEST_F(QuestManagerTest, StoredCharacterOutsideItsTableReadsAsZero) {
  // Each pair is the stored choice and the number of log lines expected. Choice 0 is valid and
  // silent, while 1 is already outside the table.
  for (const auto& [storedChoice, lines] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{-3, 1}, std::pair{77, 1}}) {
    SCOPED_TRACE(storedChoice);
    store.SetInt(stored::kPlayer, storedChoice);
    LogCapture log;
    Build(kThree);
    EXPECT_EQ(director->currentPlayer, 0);
    EXPECT_EQ(log.Count("Stored character"), lines);
    world.RemoveSceneObjects();
  }
}

TEST_F(QuestManagerTest, CompletesTwoAndAHalfSecondsAfterTheTargetsAreMet) {
  store.SetInt(stored::kScore, 1000);
  Build(kThree);
  Begin();
  // Meets the eat target, but the one kill below leaves mission 0 a kill short, so 3 s pass
  // without completion.
  MissionProgress::Of(world).EatCount = 1;
  director->CountEnemyKill();
  Seconds(3.0);
  EXPECT_FALSE(Shown(director->SuccessPanel)) << "one kill short";
  // Each kill adds 100 to the level's score.
  EXPECT_EQ(director->CurrentScore->text, "100");
  director->CountEnemyKill();
  Frame();  // the check fires in this frame
  EXPECT_TRUE(director->completionCheckOff);
  EXPECT_FALSE(Shown(director->GameBtns));
  // One frame short of the 160 that make 2.5 s; the frame in which the check fired is not part of
  // the delay.
  Frames(159);  // 2.484 s
  EXPECT_FALSE(Shown(director->SuccessPanel));
  Frame();  // 2.5 s
  ASSERT_TRUE(Shown(director->SuccessPanel));
  const int levelScore = MissionProgress::Of(world).currentScore;
  // Two kills give 200, and the completion adds a drawn 100 to 249.
  EXPECT_GE(levelScore, 200 + 100);
  EXPECT_LE(levelScore, 200 + 249);
  EXPECT_EQ(Scale(), 0.0);
  // The win is stored at once, in one batch: the next mission and the score.
  EXPECT_EQ(store.GetInt(stored::kCurrentQuest), 1);
  EXPECT_EQ(store.GetInt(stored::kHP), 130);
  EXPECT_EQ(store.GetInt(stored::kMP), 85);
  // The stored total grows by the whole level score, on top of the 1000 from earlier play.
  EXPECT_EQ(store.GetInt(stored::kScore), 1000 + levelScore);
  EXPECT_EQ(director->scoreOnSuccess->text, std::to_string(1000 + levelScore));
  // The counters go back to zero, so the next mission does not inherit this one's progress.
  EXPECT_EQ(MissionProgress::Of(world).EatCount, 0);
  EXPECT_EQ(director->enemyDead, 0);
  // The newest object is the instance made from the template, which shows that the effect was
  // spawned.
  EXPECT_EQ(world.Objects().back()->Name(), "WinParticles");
}

// The completion's own score is drawn from 100 … 249.
TEST_F(QuestManagerTest, TheLevelScoreOfACompletionIsFromOneHundredTo249) {
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    // The win in the previous pass stored mission 1, so the store is cleared to begin at mission 0
    // again.
    store.DeleteAll();
    // Another seed for each pass, so the draws differ but can be repeated.
    world.random.Seed(seed);
    // No enemy dies here, so the level score is the drawn part alone.
    Build({{"", 0, 0, 0}, {"b"}});
    Begin();
    Seconds(2.6);
    ASSERT_TRUE(Shown(director->SuccessPanel));
    EXPECT_GE(MissionProgress::Of(world).currentScore, 100) << seed;
    EXPECT_LE(MissionProgress::Of(world).currentScore, 249) << seed;
    seen.insert(MissionProgress::Of(world).currentScore);
    world.RemoveSceneObjects();
  }
  // Forty draws from 150 possible values rarely coincide; about 35 different ones are to be
  // expected.
  EXPECT_GT(seen.size(), 20u) << "the score is drawn, not fixed";
}

TEST_F(QuestManagerTest, TargetsAreMinimumsAndAllZeroTargetsCompleteAfterTheDelay) {
  store.SetInt(stored::kCurrentQuest, 1);
  Build(kThree);
  Begin();
  // Four checkpoints against a target of one, and two eats against none: going over a target does
  // not block completion.
  MissionProgress::Of(world).CheckPoint = 4;
  MissionProgress::Of(world).EatCount = 2;
  // One frame for the check plus 160 for the delay.
  Frames(161);  // the check fires in the first frame, 2.5 s before completion
  EXPECT_TRUE(Shown(director->SuccessPanel));

  world.RemoveSceneObjects();
  store.SetInt(stored::kCurrentQuest, 0);
  Build({{"Nothing to do", 0, 0, 0}, {"x", 1, 1, 1}});
  Begin();
  // The check takes the first of these frames, leaving 159 of the delay's 160. The next frame
  // completes the mission.
  Frames(160);
  EXPECT_FALSE(Shown(director->SuccessPanel));
  Frame();
  EXPECT_TRUE(Shown(director->SuccessPanel));
}

TEST_F(QuestManagerTest, CompletionCleansUpWhenPlayResumesInTheLevel) {
  // Mission 2 of four, so this is an ordinary win and not the end of the game.
  store.SetInt(stored::kCurrentQuest, 2);
  Build({{"a"}, {"b"}, {"c"}, {"d"}});
  Begin();
  // Both are left on as if the player were in the middle of eating, so the clean-up has something
  // to undo.
  game->Action = true;
  game->eat->SetActive(true);
  Seconds(2.6);
  ASSERT_TRUE(Shown(director->SuccessPanel));
  // The win set the time scale to 0, so no game time passes here, however many frames run.
  Seconds(5.0);
  EXPECT_TRUE(game->Action) << "the clean-up waits in game time";
  // Stands in for play going on in the same level; from here the clean-up's wait can run out.
  world.time.timeScale = 1.0;
  Seconds(1.6);
  EXPECT_FALSE(game->Action);
  EXPECT_FALSE(game->eat->ActiveSelf());
}

TEST_F(QuestManagerTest, NextStoresTheNextIndexWithoutAddingTheLevelScoreAgain) {
  store.SetInt(stored::kScore, 40);
  Build({{"", 0, 0, 0}, {"b"}});
  Begin();
  Seconds(2.6);
  // Read after completion has already added the level score. NextQuest must leave this figure
  // alone.
  const int afterCompletion = store.GetInt(stored::kScore);
  EXPECT_EQ(afterCompletion, 40 + MissionProgress::Of(world).currentScore);
  director->NextQuest();
  EXPECT_EQ(store.GetInt(stored::kCurrentQuest), 1);
  EXPECT_EQ(store.GetInt(stored::kScore), afterCompletion);
  EXPECT_FALSE(Shown(director->SuccessPanel));
  // The win stopped game time; leaving the level has to restore it, or the next scene would begin
  // frozen.
  EXPECT_EQ(Scale(), 1.0);
  // The scene change takes effect in the next frame, not inside NextQuest.
  Frame();
  EXPECT_EQ(ActiveScene(), "Loading");
}

// Retry replays the mission the player has just won; Home leaves the next one
// stored. Either way the completion raised the score once.
TEST_F(QuestManagerTest, RetryAndHomeAfterCompletionRaiseTheScoreOnce) {
  for (const auto& [control, scene, storedIndex] :
       {std::tuple{"RetryQuest", "Level", 0}, std::tuple{"GotoHome", "MainMenu", 1}}) {
    SCOPED_TRACE(control);
    store.DeleteAll();
    Build({{"", 0, 0, 0}, {"b"}});
    Begin();
    Seconds(2.6);
    const int levelScore = MissionProgress::Of(world).currentScore;
    // Retry loads "Level" while "Level" is active, so the scene's name alone would not prove a
    // load; the counter does.
    const int loads = SceneManager::Of(world).LoadsDone();
    CallMethod(*director, control);
    EXPECT_EQ(Scale(), 1.0);
    Frame();
    EXPECT_EQ(SceneManager::Of(world).LoadsDone(), loads + 1);
    EXPECT_EQ(ActiveScene(), scene);
    EXPECT_EQ(store.GetInt(stored::kCurrentQuest), storedIndex);
    EXPECT_EQ(store.GetInt(stored::kScore), levelScore);
    // The 130 stays even after Retry: going back to the mission does not take back the growth.
    EXPECT_EQ(store.GetInt(stored::kHP), 130);
  }
}

// Next reports the mission it goes on to, Retry the one replayed, always
// with the score 500; without an analytics component the level is left all
// the same and one line says what was lost.
struct AnalyticsCase {
  const char* control;
  int storedIndex;
  bool analytics;
  const char* scene;
  // Null in the cases without analytics, where neither the event nor the level is compared.
  const char* event;
  const char* level;
};

class AnalyticsReports : public MissionLevel, public ::testing::WithParamInterface<AnalyticsCase> {};

TEST_P(AnalyticsReports, NextAndRetryReportTheLevelWhereThereIsAnAnalyticsComponent) {
  const AnalyticsCase& c = GetParam();
  SdkSettings settings;
  settings.dataFolder = contentFolder.Path() / "data";  // the analytics queue
  // Configured before the analytics component exists, so its queue lands in the test's own folder.
  SdkServices::Of(world).Configure(settings);
  store.SetInt(stored::kCurrentQuest, c.storedIndex);
  if (c.analytics) {
    SceneObject& kept = world.CreateObject("Monetization");
    // Leaving the level loads another scene, which would otherwise remove this object.
    world.KeepAcrossLoads(kept);
    kept.AddComponent<FbAnalytics>();
  }
  Build(kThree);
  Begin();
  Seconds(1.0);  // the dependency check has answered: game_start
  // Begins after start-up, so the count below covers just what the control logs.
  LogCapture log;
  CallMethod(*director, c.control);
  Frame();
  EXPECT_EQ(ActiveScene(), c.scene);
  const nlohmann::json events = SdkServices::Of(world).Dump()["analyticsEvents"];
  if (c.analytics) {
    ASSERT_EQ(events.size(), 2u) << events.dump();
    EXPECT_EQ(events[0]["name"], "game_start");
    EXPECT_EQ(events[1]["name"], c.event);
    // The name carries the zero-based index: Next from mission 0 reports "Level1", and Retry of
    // mission 2 reports "Level2".
    EXPECT_EQ(events[1]["params"], (nlohmann::json{{"level_name", c.level}, {"Score", 500}}));
  } else {
    EXPECT_TRUE(events.empty()) << events.dump();
    EXPECT_EQ(log.Count("no analytics"), 1) << "the skipped report is one line";
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, AnalyticsReports,
                         ::testing::Values(AnalyticsCase{"NextQuest", 0, true, "Loading", "level_success", "Level1"},
                                           AnalyticsCase{"RetryQuest", 2, true, "Level", "level_fail", "Level2"},
                                           AnalyticsCase{"NextQuest", 0, false, "Loading", nullptr, nullptr},
                                           AnalyticsCase{"RetryQuest", 2, false, "Level", nullptr, nullptr}));

TEST_F(QuestManagerTest, DeathKeepsTheStoredScoreAndFreezesTheWorldAfterOneSecond) {
  store.SetInt(stored::kScore, 5000);
  store.SetInt(stored::kCurrentQuest, 1);
  store.SetInt(stored::kHP, 100);
  store.SetInt(stored::kMP, 50);
  Build(kThree);
  Begin();
  director->CountEnemyKill();
  director->CountEnemyKill();
  // Three different values, so a mixed-up axis would show in the stored position.
  status->GetTransform().SetPosition({4.f, 2.f, -6.f});
  // Far above the 100 health this mission starts with, so one hit kills. The stored position and
  // the panels are checked before any frame runs.
  status->OnDamage(10000, 0);
  EXPECT_EQ(store.GetInt(stored::kScore), 5000);
  EXPECT_EQ(store.GetInt(stored::kCurrentQuest), 1);
  EXPECT_FLOAT_EQ(store.GetFloat(stored::kPlayerPositionX), 4.f);
  EXPECT_FLOAT_EQ(store.GetFloat(stored::kPlayerPositionY), 2.f);
  EXPECT_FLOAT_EQ(store.GetFloat(stored::kPlayerPositionZ), -6.f);
  EXPECT_TRUE(Shown(director->FailurePanel));
  EXPECT_FALSE(Shown(director->GameBtns));
  EXPECT_FALSE(Shown(director->mapPnl));
  EXPECT_FALSE(director->pauseBtn->interactable);
  Frame();
  // The failure label shows this level's 200 points from two kills; they are not added to the
  // stored 5000.
  EXPECT_EQ(director->scoreOnFail->text, "200");
  // With the frame before, 63 frames have passed since the death. The 64th makes one second and
  // stops game time.
  Frames(62);  // 0.984 s
  EXPECT_EQ(Scale(), 1.0);
  Frame();
  EXPECT_EQ(Scale(), 0.0);
  // Meets mission 1's target after the death and lets time run again, longer than the 2.5 s a
  // completion would need.
  MissionProgress::Of(world).CheckPoint = 1;
  world.time.timeScale = 1.0;
  Seconds(3.0);
  EXPECT_FALSE(Shown(director->SuccessPanel)) << "no completion starts once the failure panel shows";
}

TEST_F(QuestManagerTest, ADeathLateInTheCompletionDelayStillCompletesAnEarlyOneStaysFailed) {
  Build({{"", 0, 0, 0}, {"b"}});
  Begin();
  Frame();  // the completion check fires
  // The completion is due 2.5 s after the check. A death at 2.0 s stops time at 3.0 s, too late to
  // hold it back, so both panels show.
  Seconds(2.0);
  status->OnDamage(10000, 0);
  Seconds(1.0);
  EXPECT_TRUE(Shown(director->FailurePanel));
  EXPECT_TRUE(Shown(director->SuccessPanel));
  EXPECT_EQ(Scale(), 0.0);

  world.RemoveSceneObjects();
  store.DeleteAll();
  Build({{"", 0, 0, 0}, {"b"}});
  Begin();
  Frame();
  // A death at 0.5 s stops time at 1.5 s, before the 2.5 s are over, so the completion never comes
  // however long the test steps.
  Seconds(0.5);
  status->OnDamage(10000, 0);
  Seconds(5.0);
  EXPECT_TRUE(Shown(director->FailurePanel));
  EXPECT_FALSE(Shown(director->SuccessPanel));
  // Still the value written at the start of mission 0; a completion would have made it 130.
  EXPECT_EQ(store.GetInt(stored::kHP), 120);
}

TEST_F(QuestManagerTest, PauseStopsGameTimeAndResumeRestoresIt) {
  Build(kThree);
  Begin();
  director->Pause();
  EXPECT_TRUE(Shown(director->pausePanel));
  EXPECT_FALSE(Shown(director->GameBtns));
  EXPECT_EQ(Scale(), 0.0);
  const double before = world.time.time;
  Frames(10);
  // Exact equality holds because frames at time scale 0 add nothing to game time.
  EXPECT_EQ(world.time.time, before);
  director->Resume();
  EXPECT_FALSE(Shown(director->pausePanel));
  EXPECT_TRUE(Shown(director->GameBtns));
  EXPECT_EQ(Scale(), 1.0);
}

TEST_F(QuestManagerTest, TheLastMissionResetsOnlyTheMissionProgress) {
  // Index 2 is the last of the three missions. The keys that follow include some that belong to
  // other parts of the game and have to survive the reset.
  store.SetInt(stored::kCurrentQuest, 2);
  store.SetInt(stored::kHP, 140);
  store.SetInt(stored::kMP, 90);
  store.SetInt(stored::kScore, 300);
  store.SetString(stored::kPlayerName, "Anansi");
  store.SetInt(stored::kPolicy, 2);
  store.SetInt("SpiderSkin2", 1);
  store.SetString("ID_0", "ca-app-pub");
  store.SetInt("PreviousSave0", 10);
  store.SetFloat("MinimapCameraHeight", 80.f);
  Build(kThree);
  Begin();
  director->CountEnemyKill();
  LogCapture log;
  Seconds(2.6);
  EXPECT_TRUE(Shown(director->QuestEndPanel));
  EXPECT_FALSE(Shown(director->SuccessPanel));
  EXPECT_TRUE(log.Contains(QuestManager::kLastMissionCompletedLog));
  // 100 for the kill plus a fixed 1000 for the last mission, where other missions add a drawn 100
  // to 249.
  EXPECT_EQ(MissionProgress::Of(world).currentScore, 1100);
  EXPECT_EQ(director->currentQuest, 0);
  EXPECT_EQ(director->scoreOnSuccess->text, "1400");
  // The earlier 300 plus 1100. The score outlives the reset, while the index and both maxima are
  // deleted, so a new run starts at mission 0.
  EXPECT_EQ(store.GetInt(stored::kScore), 1400);
  EXPECT_FALSE(store.HasKey(stored::kCurrentQuest));
  EXPECT_FALSE(store.HasKey(stored::kHP));
  EXPECT_FALSE(store.HasKey(stored::kMP));
  EXPECT_EQ(store.GetString(stored::kPlayerName), "Anansi");
  EXPECT_EQ(store.GetInt(stored::kPolicy), 2);
  EXPECT_EQ(store.GetInt("SpiderSkin2"), 1);
  EXPECT_EQ(store.GetString("ID_0"), "ca-app-pub");
  EXPECT_EQ(store.GetInt("PreviousSave0"), 10);
  EXPECT_FLOAT_EQ(store.GetFloat("MinimapCameraHeight"), 80.f);
  EXPECT_EQ(Scale(), 0.0);
}

TEST_F(QuestManagerTest, SetDataMovesTheCreatureToTheStoredDeathPositionOrTheDefault) {
  Build(kThree);
  Frame();
  director->SetData();
  // Nothing is stored yet, so all three coordinates are defaults.
  EXPECT_EQ(status->GetTransform().Position(), Vec3(525.8f, 20.63f, 523.0f));
  // Only x is stored, so y and z keep their defaults: each axis falls back on its own.
  store.SetFloat(stored::kPlayerPositionX, 1.f);
  director->SetData();
  EXPECT_EQ(status->GetTransform().Position(), Vec3(1.f, 20.63f, 523.0f));
}

}  // namespace
}  // namespace prowl::test
