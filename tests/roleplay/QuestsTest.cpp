// Talks, the quest journal and its log, quest givers, chains of givers and
// the world objects that follow a quest's progress.

#include <gtest/gtest.h>

#include "RoleplayFixture.h"
#include "game/SharedWorldValues.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "roleplay/DialogueC.h"
#include "roleplay/QuestClientC.h"
#include "roleplay/QuestDataC.h"
#include "roleplay/QuestProgressiveC.h"
#include "roleplay/QuestStatC.h"
#include "roleplay/QuestTriggerC.h"
#include "roleplay/SpawnFromQuestC.h"

namespace prowl::test {
namespace {

// Lines left out stay empty, but the talk still spends one typing tick on each: Page("Help me")
// takes 7 ticks for its characters and 3 for the empty lines. The frame counts in the talk tests
// rest on this.
TextDialogue Page(std::string l1, std::string l2 = {}, std::string l3 = {}, std::string l4 = {}) {
  TextDialogue page;
  page.textLine1 = std::move(l1);
  page.textLine2 = std::move(l2);
  page.textLine3 = std::move(l3);
  page.textLine4 = std::move(l4);
  return page;
}

// Receives the messages a talk or a giver sends.
class TalkListener : public Component {
  PROWL_COMPONENT(TalkListener, Component)
 public:
  int thanks = 0;
  void Thanks() { ++thanks; }
  // The tests put "Thanks" in string fields, and a message finds the method by the name registered
  // here, so both spellings must stay the same.
  static void Register(TypeBuilder<TalkListener>& t) { t.Method("Thanks", &TalkListener::Thanks); }
};
PROWL_REGISTER_COMPONENT(TalkListener);

class Quests : public RoleplayTest {
 protected:
  // Builds eight database entries in which ids 1 to 7 are usable quests and entry 0 keeps its
  // defaults, because 0 marks a free place in the journal. Quests finish at 2 steps, except quest
  // 1, which needs 5. The closing Step lets the journal size its progress table to the database,
  // which tests rely on when they index questProgress by id.
  Quests() {
    SceneObject& data = world.CreateObject("QuestDatabase");
    quests = &data.AddComponent<QuestDataC>();
    quests->questData.assign(8, {});
    for (int id = 1; id < 8; ++id) {
      QuestDataC::Quest& quest = quests->questData[static_cast<size_t>(id)];
      quest.questName = "Quest" + std::to_string(id);
      quest.description = "Do " + std::to_string(id);
      quest.finishProgress = 2;
    }
    quests->questData[1].finishProgress = 5;
    journal = &player->AddComponent<QuestStatC>();
    journal->questDataBase = Ref<SceneObject>(data);
    // Two colliders, as the spider has.
    player->AddComponent<Rigidbody>().isKinematic = true;
    player->AddComponent<SphereCollider>().isTrigger = true;
    player->AddComponent<SphereCollider>().radius = 0.2f;
    // The volumes made by Character lie on z = 0 and reach 1 m to each side, so the player starts
    // outside them until WalkTo puts it on that line.
    player->GetTransform().SetPosition(Vec3(0.f, 0.f, -20.f));
    Step();
  }
  // A character with a talk in a 2 m volume at `x`.
  SceneObject& Character(const std::string& name, float x) {
    SceneObject& who = world.CreateObject(name);
    who.GetTransform().SetPosition(Vec3(x, 0.f, 0.f));
    auto& volume = who.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = Vec3(2.f, 2.f, 2.f);
    who.AddComponent<DialogueC>();
    return who;
  }
  QuestClientC& Giver(const std::string& name, float x, int questId) {
    SceneObject& who = Character(name, x);
    who.GetComponent<DialogueC>()->activateSelf = false;
    auto& giver = who.AddComponent<QuestClientC>();
    giver.questId = questId;
    giver.questData = journal->questDataBase;
    // The four texts differ in their first line, so a test can read from str[0] which state the
    // giver is in: quest on offer, taken, ready to hand in, or already finished.
    giver.talkText = {Page("Help me")};
    giver.ongoingQuestText = {Page("Still waiting")};
    giver.finishQuestText = {Page("Thank you")};
    giver.alreadyFinishText = {Page("Hello again")};
    return giver;
  }
  void WalkTo(float x) {
    // This is a teleport, so nothing is touched on the way. The two frames let physics find the
    // new contacts and the components react. Contacts need game time to move, so a test that walks
    // during a pause first sets timeScale back to 1.
    player->GetTransform().SetPosition(Vec3(x, 0.f, 0.f));
    Frames(2);
  }
  // E, then enough frames for a short page to type out.
  void PressE() {
    Tap(KeyCode::E);
    // At 1/64 s a tick takes 5 frames, so the longest page used with this, "Still waiting", needs
    // (13 + 3) * 5 = 80 frames. With 150 the page is complete, and the next E turns or closes it
    // instead of filling it in.
    Frames(150);
  }
  int Progress(int id) const { return journal->questProgress[static_cast<size_t>(id)]; }

  QuestDataC* quests = nullptr;
  QuestStatC* journal = nullptr;
};

// ---- journal ------------------------------------------------------------------

TEST_F(Quests, TakingAQuestAnswersFullOnlyWhenTheJournalHasNoRoom) {
  struct Case {
    std::vector<int> before;
    int id;
    bool full;
    std::vector<int> after;
    const char* line;
  };
  // True from AddQuest means that the journal was full, not that the quest was taken. In the
  // second row quest 3 already sits in the second place, so nothing changes and the answer is
  // still false; the log line is what tells it from a fresh take.
  const Case cases[] = {
      {{0, 0, 0, 0, 0}, 3, false, {3, 0, 0, 0, 0}, nullptr},
      {{4, 3, 0, 0, 0}, 3, false, {4, 3, 0, 0, 0}, "You Already Accept this Quest"},
      {{1, 2, 3, 4, 5}, 6, true, {1, 2, 3, 4, 5}, "Full"},
  };
  for (const Case& c : cases) {
    journal->questSlot = c.before;
    LogCapture log;
    EXPECT_EQ(journal->AddQuest(c.id), c.full) << c.id;
    EXPECT_EQ(journal->questSlot, c.after) << c.id;
    if (c.line) {
      EXPECT_TRUE(log.Contains(c.line)) << c.id;
    }
  }
}

TEST_F(Quests, ProgressStopsAtTheFinishAndFinishingAddsTenAndLeavesTheJournal) {
  journal->questSlot = {1, 0, 0, 0, 0};
  // Quest 1 finishes at 5, so five calls count and the sixth is refused without changing the
  // value.
  for (int step = 1; step <= 5; ++step) EXPECT_TRUE(journal->Progress(1)) << step;
  EXPECT_EQ(Progress(1), 5);
  EXPECT_FALSE(journal->Progress(1));
  EXPECT_FALSE(journal->Progress(2)) << "not taken";
  EXPECT_EQ(Progress(2), 0);
  // Clear adds 10 to the stored progress instead of resetting it: 5 becomes 15. The chain test
  // below relies on this mark when it writes 12 and 11 by hand.
  journal->Clear(1);
  EXPECT_EQ(Progress(1), 15);
  // The answer is 0 although the table holds 15, so look in questProgress itself to see that a
  // quest is finished.
  EXPECT_EQ(journal->CheckQuestProgress(1), 0);
  EXPECT_FALSE(journal->CheckQuestSlot(1));
}

TEST_F(Quests, TheJournalStaysPacked) {
  journal->questSlot = {4, 0, 7, 0, 2};
  // Zeros are free places. The quests move to the front in the order they had, 4, 7, 2, and are
  // not sorted by id.
  journal->SortQuest();
  EXPECT_EQ(journal->questSlot, (std::vector<int>{4, 7, 2, 0, 0}));
  // Clear closes the gap itself, with no further call to SortQuest.
  journal->Clear(7);
  EXPECT_EQ(journal->questSlot, (std::vector<int>{4, 2, 0, 0, 0}));
}

TEST_F(Quests, AShortProgressTableGrowsToTheDatabaseAndKeepsItsValues) {
  SceneObject& other = world.CreateObject("Other");
  auto& short_ = other.AddComponent<QuestStatC>();
  short_.questDataBase = journal->questDataBase;
  // Three entries stand against the database's eight. The Step adds five zeros at the end; the 12
  // stands for a finished quest and must not be lost.
  short_.questProgress = {0, 3, 12};
  Step();
  EXPECT_EQ(short_.questProgress, (std::vector<int>{0, 3, 12, 0, 0, 0, 0, 0}));
}

// ---- talk ---------------------------------------------------------------------

class Talk : public Quests {
 protected:
  // The player and enter are set by hand, so a talk can run while the player stands 20 m away and
  // no trigger contact is involved.
  Talk() : toad(*Character("Toad", 0.f).GetComponent<DialogueC>()) {
    toad.player = Ref<SceneObject>(*player);
    toad.enter = true;
  }
  // Frames until the page is typed out.
  int TypingFrames(double frame) {
    // The cap keeps a talk that fails to finish from hanging the test; a result of 1000 points to
    // such a talk.
    int frames = 0;
    while (toad.begin && frames < 1000) {
      world.Step(frame);
      ++frames;
    }
    return frames;
  }
  DialogueC& toad;
};

TEST_F(Talk, EachCharacterTakesTheFramesOfItsDelayPlusOne) {
  toad.message = {Page("Help me")};  // 7 characters and three empty lines: 10 ticks
  toad.NextPage();
  // 50 frames for 10 ticks make 5 a tick: 4 frames of 1/64 s to get past the delay and one more. A
  // single 0.1 s frame gets past it, which gives the 2 a tick below.
  EXPECT_EQ(TypingFrames(kFrame), 50);
  EXPECT_EQ(toad.str[0], "Help me");
  // The page is fully typed, so this call closes the talk. The next NextPage then starts afresh
  // with the new message.
  toad.NextPage();
  toad.message = {Page("ab")};  // 2 + 3 ticks of 2 frames at 0.1 s
  toad.NextPage();
  EXPECT_EQ(TypingFrames(0.1), 10);
}

TEST_F(Talk, TypingGoesByCodePoint) {
  toad.message = {Page("Zoë", "", "", "ok")};
  toad.NextPage();
  // "ë" is two bytes in UTF-8. Ten frames are two ticks and give "Zo"; five more are one tick and
  // must add the whole letter, not its first byte.
  Frames(10);
  EXPECT_EQ(toad.str[0], "Zo");
  Frames(5);
  EXPECT_EQ(toad.str[0], "Zoë");
  TypingFrames(kFrame);
  EXPECT_EQ(toad.str[3], "ok");
}

TEST_F(Talk, EShowsATypingPageWholeThenTurnsPagesThenClosesWithOneMessage) {
  auto& listener = toad.Object().AddComponent<TalkListener>();
  toad.message = {Page("First page", "two"), Page("Second")};
  toad.sendMessageWhenDone = "Thanks";
  Tap(KeyCode::E);
  EXPECT_TRUE(toad.showGui);
  EXPECT_TRUE(toad.begin);
  EXPECT_EQ(world.time.timeScale, 0.0) << "freezeTime stops game time";
  // The first page needs 10 + 3 + 2 = 15 ticks, or 75 frames, and the first tap used two. This E
  // therefore meets a page still typing and fills it in instead of turning it.
  Tap(KeyCode::E);
  EXPECT_FALSE(toad.begin);
  EXPECT_EQ(toad.str[0], "First page");
  EXPECT_EQ(toad.str[1], "two");
  Tap(KeyCode::E);
  EXPECT_EQ(toad.s, 2);
  // wordComplete has the whole line as soon as the page turns, while str grows as the line is
  // typed.
  EXPECT_EQ(toad.wordComplete[0], "Second");
  TypingFrames(kFrame);
  EXPECT_EQ(world.time.timeScale, 0.0) << "the lines typed with game time stopped";
  Tap(KeyCode::E);
  EXPECT_FALSE(toad.showGui);
  EXPECT_TRUE(toad.talkFinish);
  EXPECT_EQ(toad.s, 0);
  EXPECT_EQ(world.time.timeScale, 1.0);
  // Two pages and four presses send a single message, at the close.
  EXPECT_EQ(listener.thanks, 1);
}

TEST_F(Talk, ATalkWithoutFreezeTimeRaisesFreezeAllAndEndsIt) {
  toad.freezeTime = false;
  toad.message = {Page("Hi")};
  toad.NextPage();
  EXPECT_TRUE(SharedWorldValues::Of(world).freezeAll);
  EXPECT_EQ(world.time.timeScale, 1.0);
  // "Hi" is still typing, so the first of these calls shows it whole and the second closes the
  // talk.
  toad.NextPage();
  toad.NextPage();
  EXPECT_FALSE(SharedWorldValues::Of(world).freezeAll);
}

TEST_F(Talk, TurningSnapsAfterOneSecondOrATenthWithFreezeTime) {
  SceneObject& model = world.CreateObject("ToadModel");
  model.GetTransform().SetPosition(Vec3(4.f, 0.f, -20.f));  // level with the player, to its right
  toad.mainModel = Ref<Transform>(model.GetTransform());
  // lookAtNpc turns the player to the model and npcLookPlayer turns the model to the player. They
  // stand 4 m apart along x, so the expected forward vectors are +x and -x.
  toad.lookAtNpc = true;
  toad.npcLookPlayer = true;
  toad.freezeTime = false;
  toad.message = {Page("Hi")};
  toad.NextPage();
  // 64 frames make one second, so the turn still runs after 63 and is over after 65. "Hi" needs 25
  // frames and is typed by then.
  Frames(63);
  EXPECT_TRUE(toad.rot);
  Frames(2);
  EXPECT_FALSE(toad.rot);
  EXPECT_NEAR(glm::dot(player->GetTransform().Forward(), Vec3(1.f, 0.f, 0.f)), 1.f, 1e-4f);
  EXPECT_NEAR(glm::dot(model.GetTransform().Forward(), Vec3(-1.f, 0.f, 0.f)), 1.f, 1e-4f);
  toad.NextPage();  // the page is typed: this closes the talk
  ASSERT_EQ(toad.s, 0);

  // Game time stands still during a freezeTime talk: the tenth of a second runs after it.
  toad.freezeTime = true;
  toad.NextPage();
  // 20 frames are fewer than the 25 that "Hi" needs, which is why closing this talk takes two
  // calls.
  Frames(20);
  EXPECT_TRUE(toad.rot);
  toad.NextPage();  // still typing: the page shows whole
  toad.NextPage();
  ASSERT_EQ(toad.s, 0);
  // A tenth of a second is 6.4 frames: after 4 the turn still runs, after 8 it is done.
  Frames(4);
  EXPECT_TRUE(toad.rot);
  Frames(4);
  EXPECT_FALSE(toad.rot);
}

// ---- mends --------------------------------------------------------------------

TEST_F(Talk, NoTalkStartsUnderTheQuestLog) {
  toad.message = {Page("Hi")};
  // The open log blocks the start of a talk. One already running can still be finished under it,
  // as the next test shows.
  journal->OnOffMenu();
  toad.NextPage();
  EXPECT_EQ(toad.s, 0);
  EXPECT_FALSE(toad.showGui);
  journal->OnOffMenu();
  EXPECT_EQ(world.time.timeScale, 1.0);
}

TEST_F(Talk, ATalkEndingUnderTheQuestLogLeavesItsPauseAlone) {
  toad.freezeTime = false;
  toad.message = {Page("Hi")};
  toad.NextPage();
  // The log opens over a running talk that did not stop time itself. Closing the talk has to lift
  // its own hold, freezeAll, and leave timeScale at 0 and the pointer free, because the log is
  // still open.
  journal->OnOffMenu();
  toad.NextPage();
  toad.NextPage();
  EXPECT_FALSE(toad.showGui);
  EXPECT_EQ(world.time.timeScale, 0.0);
  EXPECT_FALSE(SharedWorldValues::Of(world).freezeAll);
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
}

TEST_F(Quests, LeavingAVolumeUndoesOnlyAnOpenTalk) {
  DialogueC& toad = *Character("Toad", 0.f).GetComponent<DialogueC>();
  toad.message = {Page("Hi")};
  WalkTo(0.f);
  EXPECT_TRUE(toad.enter);
  Cursor::SetLockState(CursorLockMode::None);  // a death panel freed the pointer
  // E was not pressed, so there is no talk to undo and the pointer must stay as it was. In the
  // second half a talk is open, and leaving closes it and locks the pointer.
  WalkTo(-20.f);
  EXPECT_FALSE(toad.enter);
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);

  WalkTo(0.f);
  Tap(KeyCode::E);
  EXPECT_TRUE(toad.showGui);
  EXPECT_EQ(world.time.timeScale, 0.0);
  world.time.timeScale = 1.0;  // walk out of it (the test moves the player)
  toad.freezeTime = false;
  WalkTo(-20.f);
  EXPECT_FALSE(toad.showGui);
  EXPECT_EQ(toad.s, 0);
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
}

TEST_F(Quests, ACompanionLeavingKeepsTheGiverActiveForThePlayer) {
  QuestClientC& giver = Giver("Elder", 0.f, 2);
  WalkTo(0.f);
  EXPECT_TRUE(giver.thisActive);
  SceneObject& ally = world.CreateObject("Ally");
  ally.SetTag("Ally");
  auto& body = ally.AddComponent<SphereCollider>();
  // The callbacks are called directly, so the ally needs no body or place in the volume. The giver
  // must look at whose collider left, or the ally's exit would switch it off for the player still
  // standing there.
  giver.OnTriggerEnter(body);
  giver.OnTriggerExit(body);
  EXPECT_TRUE(giver.thisActive);
  WalkTo(-20.f);
  EXPECT_FALSE(giver.enter);
  EXPECT_FALSE(giver.thisActive);
}

// ---- givers -------------------------------------------------------------------

TEST_F(Quests, AGiverOffersCountsAndRewardsItsQuest) {
  QuestClientC& giver = Giver("Elder", 0.f, 2);
  quests->questData[2].rewardCash = 100;
  quests->questData[2].rewardExp = 40;
  quests->questData[2].rewardItemID = {3};
  quests->questData[2].rewardEquipmentID = {5};
  inventory->cash = 500;
  DialogueC& talk = *giver.GetComponent<DialogueC>();
  WalkTo(0.f);
  // The presses go in pairs: one opens a talk and lets it type, the next closes it and lets the
  // giver act. The first pair takes the quest, the second changes nothing, and the third pays out
  // after the two steps of progress.
  PressE();
  EXPECT_EQ(talk.str[0], "Help me");
  PressE();
  EXPECT_EQ(journal->questSlot[0], 2);
  EXPECT_TRUE(giver.acceptQuest);
  EXPECT_EQ(world.time.timeScale, 1.0);
  PressE();
  EXPECT_EQ(talk.str[0], "Still waiting");
  PressE();
  journal->Progress(2);
  journal->Progress(2);
  PressE();
  EXPECT_EQ(talk.str[0], "Thank you");
  {
    // This capture ends with the inner scope, before the press that logs "Already Clear", so the
    // count covers the payout alone.
    LogCapture log;
    PressE();
    EXPECT_EQ(log.Count("Clear"), 1);
  }
  EXPECT_EQ(inventory->cash, 600);
  EXPECT_EQ(status->exp, 40);
  EXPECT_EQ(inventory->itemSlot[0], 3);
  EXPECT_EQ(inventory->itemQuantity[0], 1);
  EXPECT_EQ(inventory->equipment[0], 5);
  // The two steps plus the 10 that mark a finished quest.
  EXPECT_EQ(Progress(2), 12);
  EXPECT_TRUE(giver.questFinish);
  LogCapture log;
  PressE();
  EXPECT_EQ(talk.str[0], "Hello again");
  EXPECT_TRUE(log.Contains("Already Clear"));
}

TEST_F(Quests, AFullJournalShowsTheBoxForASecondOrUntilOkAndIgnoresE) {
  QuestClientC& giver = Giver("Elder", 0.f, 6);
  journal->questSlot = {1, 2, 3, 4, 5};
  WalkTo(0.f);
  PressE();
  // A Tap and not PressE: the box lasts one second, 64 frames, and the 150 frames of PressE would
  // outlast it.
  Tap(KeyCode::E);  // the offer talk ends: the journal is full
  EXPECT_TRUE(giver.showError);
  Tap(KeyCode::E);
  EXPECT_FALSE(giver.GetComponent<DialogueC>()->showGui) << "E is ignored while the box is up";
  // The two taps took up to four frames since the talk ended, so with these 62 up to 66 have
  // passed, just over one second.
  Frames(62);
  EXPECT_FALSE(giver.showError) << "gone after 1 s";
  PressE();
  Tap(KeyCode::E);
  ASSERT_TRUE(giver.showError);
  Click({590.f + 40.f, 720.f - 100.f + 15.f});  // "OK"
  EXPECT_FALSE(giver.showError);
}

TEST_F(Quests, TheTakeMessageWantsAReceiver) {
  QuestClientC& giver = Giver("Elder", 0.f, 2);
  giver.sendMsgWhenTakeQuest = "Thanks";
  WalkTo(0.f);
  PressE();
  LogCapture log;
  PressE();
  ASSERT_EQ(journal->questSlot[0], 2);
  bool error = false;
  // Looks for the level and not for a text. The quest is in the journal even though its message
  // found no receiver.
  for (const LogLine& line : log.Lines()) error = error || line.level == LogLevel::Error;
  EXPECT_TRUE(error);
  auto& listener = giver.Object().AddComponent<TalkListener>();
  // Emptying the journal and clearing acceptQuest puts the giver back to its offer, so the same
  // talk can end once more with a receiver in place.
  journal->questSlot = {0, 0, 0, 0, 0};
  giver.acceptQuest = false;
  PressE();
  PressE();
  EXPECT_EQ(listener.thanks, 1);
}

TEST_F(Quests, AChainStartsAtTheFirstUnfinishedGiverAndStaysOnTheLast) {
  std::vector<QuestClientC*> givers;
  // The givers stand at x = 40, 50 and 60 with quests 2, 3 and 4, far from the post at 0. The
  // player does not reach their own volumes, so it is the chain that passes the contact on.
  for (int k = 0; k < 3; ++k) givers.push_back(&Giver("Giver" + std::to_string(k), 40.f + 10.f * k, 2 + k));
  journal->questProgress[2] = 12;
  // Quest 3 would normally end at 2 + 10 = 12, yet 11 counts as finished too. With the first two
  // givers done, the chain starts at index 2.
  journal->questProgress[3] = 11;
  SceneObject& post = world.CreateObject("Post");
  auto& volume = post.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  volume.size = Vec3(2.f, 2.f, 2.f);
  auto& chain = post.AddComponent<QuestTriggerC>();
  chain.questClients.clear();
  for (QuestClientC* giver : givers) chain.questClients.emplace_back(giver->Object());
  WalkTo(0.f);
  EXPECT_EQ(chain.questStep, 2);
  EXPECT_TRUE(givers[2]->enter);
  PressE();
  EXPECT_EQ(givers[2]->GetComponent<DialogueC>()->str[0], "Help me");
  PressE();
  journal->Progress(4);
  journal->Progress(4);
  PressE();
  PressE();
  EXPECT_EQ(Progress(4), 12);
  // There is no giver after index 2, so the step stays and the last giver goes on answering.
  EXPECT_EQ(chain.questStep, 2);
  LogCapture log;
  PressE();
  EXPECT_TRUE(log.Contains("Already Clear"));
}

// ---- world objects and the log ------------------------------------------------

TEST_F(Quests, ProgressObjectsCountAtStartOrOnTouchAndATouchThatCountedRemovesIt) {
  journal->questSlot = {3, 0, 0, 0, 0};
  // The type is left at its default, which counts in the first Step after the object is made,
  // without a touch.
  world.CreateObject("Remains").AddComponent<QuestProgressiveC>().questId = 3;
  Step();
  EXPECT_EQ(Progress(3), 1);

  SceneObject& tuft = world.CreateObject("Tuft");
  auto& ball = tuft.AddComponent<SphereCollider>();
  ball.isTrigger = true;
  auto& pick = tuft.AddComponent<QuestProgressiveC>();
  pick.type = progressType::Trigger;
  pick.questId = 4;  // not taken
  WalkTo(0.f);
  EXPECT_FALSE(tuft.IsRemovalPending());
  // The player walks out before questId changes, so that coming back makes a new contact.
  WalkTo(-20.f);
  pick.questId = 3;
  WalkTo(0.f);
  EXPECT_EQ(Progress(3), 2) << "one step for two colliders";
  EXPECT_FALSE(world.Find("Tuft"));
}

TEST_F(Quests, ConditionalObjectsActOnlyWhileTheQuestIsTakenAndInBounds) {
  // Raised from 2 so that a progress of 4 is still an unfinished quest. The "out of bounds" state
  // then tests progressBelow, where 4 itself is already outside and 2 is inside.
  quests->questData[3].finishProgress = 5;
  SceneObject& prototype = world.CreateObject("Nest");
  prototype.SetTag("Nest");
  struct State {
    const char* name;
    std::vector<int> slots;
    int progress;
    bool acts;
  };
  const State states[] = {
      {"not taken", {0, 0, 0, 0, 0}, 0, false},
      {"in bounds", {3, 0, 0, 0, 0}, 2, true},
      {"out of bounds", {3, 0, 0, 0, 0}, 4, false},
      {"finished", {0, 0, 0, 0, 0}, 15, false},
  };
  for (SpawmQType by : {SpawmQType::Instantiate, SpawmQType::Active, SpawmQType::Deactivate, SpawmQType::Destroy}) {
    for (const State& state : states) {
      journal->questSlot = state.slots;
      journal->questProgress[3] = state.progress;
      SceneObject& target = world.CreateObject("Target");
      // The target starts in the opposite of the state the action should bring about; otherwise an
      // action that did nothing would pass.
      target.SetActive(by != SpawmQType::Active);
      SceneObject& spot = world.CreateObject("Spot");
      spot.GetTransform().SetPosition(Vec3(3.f, 0.f, 1.f));
      auto& spawner = spot.AddComponent<SpawnFromQuestC>();
      spawner.questId = 3;
      spawner.progressAbove = 1;
      spawner.progressBelow = 4;
      spawner.by = by;
      spawner.spawnObject = Ref<SceneObject>(by == SpawmQType::Instantiate ? prototype : target);
      // The prototype carries the tag as well, and earlier rounds leave nests and spots behind, so
      // the count is compared with the one before. Exactly one more also shows that the older
      // spots do not spawn again.
      const size_t nests = world.FindAllWithTag("Nest").size();
      // The Ref turns empty when the object is destroyed, so it can be tested after the Step, when
      // `target` may no longer refer to a live object.
      const Ref<SceneObject> watched(target);
      Step();
      bool acted = false;
      switch (by) {
        case SpawmQType::Instantiate: acted = world.FindAllWithTag("Nest").size() == nests + 1; break;
        case SpawmQType::Active: acted = watched->ActiveSelf(); break;
        case SpawmQType::Deactivate: acted = !watched->ActiveSelf(); break;
        case SpawmQType::Destroy: acted = !watched; break;
      }
      EXPECT_EQ(acted, state.acts) << static_cast<int>(by) << " " << state.name;
    }
  }
}

TEST_F(Quests, TheQuestLogListsProgressAndCancelReturnsAQuestToNotTaken) {
  journal->questSlot = {1, 4, 0, 0, 0};
  journal->questProgress[1] = 3;
  journal->questProgress[4] = 1;
  // Stopped time without an open log stands for another window holding the game.
  world.time.timeScale = 0.0;
  Tap(KeyCode::Q);
  EXPECT_FALSE(journal->menu) << "not over a paused game";
  world.time.timeScale = 1.0;
  Tap(KeyCode::Q);
  ASSERT_TRUE(journal->menu);
  EXPECT_EQ(world.time.timeScale, 0.0);
  EXPECT_EQ(ui.DrawList().FindText("Do 1 (3 / 5)").size(), 1u);
  EXPECT_EQ(ui.DrawList().FindText("Quest4").size(), 1u);
  // Row 0 is quest 1. Cancelling drops its 3 steps to 0, unlike Clear, which adds 10, and quest 4
  // moves up into the first place.
  Click({450.f + 32.f, 195.f + 16.f});  // "Cancel" on row 0
  EXPECT_EQ(Progress(1), 0);
  EXPECT_EQ(journal->questSlot, (std::vector<int>{4, 0, 0, 0, 0}));
  Click({490.f + 15.f, 142.f + 15.f});  // "X"
  EXPECT_FALSE(journal->menu);
  EXPECT_EQ(world.time.timeScale, 1.0);
}

}  // namespace
}  // namespace prowl::test
