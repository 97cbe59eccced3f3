// Values, types, batches and the dump of the preferences store, on stores in
// memory and in a folder.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "support/TempFolder.h"

namespace prowl {

// A default-constructed store starts empty, so each getter has to return the caller's default
// unchanged, or zero or an empty string when none is given.
TEST(Prefs, AbsentKeysGiveTheDefault) {
  Prefs prefs;
  EXPECT_EQ(prefs.GetInt("currentQuest"), 0);
  EXPECT_EQ(prefs.GetInt("Policy", 1), 1);
  EXPECT_EQ(prefs.GetFloat("PlayerPositionX", 525.8f), 525.8f);
  EXPECT_EQ(prefs.GetString("PlayerName"), "");
  EXPECT_EQ(prefs.GetString("PlayerName", "Spider"), "Spider");
  EXPECT_FALSE(prefs.HasKey("currentQuest"));
}

// A key holds one type; the others read as their defaults, and a write of
// another type replaces both type and value.
TEST(Prefs, KeyHoldsOneTypeAtATime) {
  Prefs prefs;
  ASSERT_TRUE(prefs.SetInt("k", 3));
  EXPECT_EQ(prefs.GetInt("k", -1), 3);
  // The int 3 is not converted to 3.0; a getter of another type treats the key as absent.
  EXPECT_EQ(prefs.GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(prefs.GetString("k", "none"), "none");

  ASSERT_TRUE(prefs.SetFloat("k", 2.25f));
  EXPECT_EQ(prefs.GetInt("k", -1), -1);
  EXPECT_EQ(prefs.GetFloat("k"), 2.25f);

  ASSERT_TRUE(prefs.SetString("k", "3"));
  // The text "3" is not parsed as a number either.
  EXPECT_EQ(prefs.GetInt("k", -1), -1);
  EXPECT_EQ(prefs.GetFloat("k", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetString("k"), "3");
  EXPECT_TRUE(prefs.HasKey("k"));
}

TEST(Prefs, DeleteKeyAndDeleteAll) {
  Prefs prefs;
  prefs.SetInt("Score", 200);
  prefs.SetString("PlayerName", "Ann");
  prefs.SetFloat("MinimapCameraHeight", 40.0f);

  ASSERT_TRUE(prefs.DeleteKey("PlayerName"));
  EXPECT_FALSE(prefs.HasKey("PlayerName"));
  EXPECT_EQ(prefs.GetString("PlayerName", "d"), "d");
  EXPECT_EQ(prefs.GetInt("Score"), 200);
  EXPECT_TRUE(prefs.DeleteKey("PlayerName"));  // already gone: nothing to do

  ASSERT_TRUE(prefs.DeleteAll());
  EXPECT_FALSE(prefs.HasKey("Score"));
  EXPECT_FALSE(prefs.HasKey("MinimapCameraHeight"));
  EXPECT_TRUE(prefs.Dump().empty());
}

// The statement counter stands for I/O: a write that changes nothing must not
// reach the file at all.
TEST(Prefs, WritesThatChangeNothingRunNoStatement) {
  TempFolder folder;
  Prefs prefs(folder.Path());
  prefs.SetInt("i", 7);
  prefs.SetFloat("f", 0.5f);
  prefs.SetString("s", "text");
  // Taken after the first writes, so the checks below count only the statements that follow.
  const auto before = prefs.StatementsRun();

  EXPECT_TRUE(prefs.SetInt("i", 7));
  EXPECT_TRUE(prefs.SetFloat("f", 0.5f));
  EXPECT_TRUE(prefs.SetString("s", "text"));
  EXPECT_TRUE(prefs.DeleteKey("absent"));
  EXPECT_EQ(prefs.StatementsRun(), before);

  EXPECT_TRUE(prefs.SetInt("i", 8));
  EXPECT_EQ(prefs.StatementsRun(), before + 1);
  // Same number, other type; and -0 against 0: both are changes.
  EXPECT_TRUE(prefs.SetFloat("i", 8.0f));
  prefs.SetFloat("z", 0.0f);
  EXPECT_TRUE(prefs.SetFloat("z", -0.0f));
  // -0.0f == 0.0f is true, so only the sign bit shows that the second write was kept. The default
  // of 1.0f has a clear sign bit and cannot pass by accident.
  EXPECT_TRUE(std::signbit(prefs.GetFloat("z", 1.0f)));
  // Four changes, one statement each: i to 8, i to the float 8, z to 0, z to -0.
  EXPECT_EQ(prefs.StatementsRun(), before + 4);

  prefs.DeleteAll();
  // The first DeleteAll had keys to remove; the second finds the store empty and must leave the
  // count where it is.
  const auto cleared = prefs.StatementsRun();
  EXPECT_TRUE(prefs.DeleteAll());
  EXPECT_EQ(prefs.StatementsRun(), cleared);
}

TEST(Prefs, RefusesValuesItCannotKeepAndKeepsTheOldOne) {
  Prefs prefs;
  prefs.SetFloat("PlayerX", 4.0f);
  prefs.SetString("Name", "Ann");
  const auto before = prefs.StatementsRun();
  LogCapture log;
  EXPECT_FALSE(prefs.SetFloat("PlayerX", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(prefs.SetFloat("PlayerX", std::numeric_limits<float>::infinity()));
  // One byte over the limit is the shortest length refused, tried here on a value and on the next
  // line on a key.
  EXPECT_FALSE(prefs.SetString("Name", std::string(Prefs::kMaxBytes + 1, 'x')));
  EXPECT_FALSE(prefs.SetInt(std::string(Prefs::kMaxBytes + 1, 'k'), 1));
  EXPECT_EQ(log.Count("Prefs: refused"), 4);
  EXPECT_EQ(prefs.GetFloat("PlayerX"), 4.0f);
  EXPECT_EQ(prefs.GetString("Name"), "Ann");
  // Refusal comes before the database is touched, so the count does not move.
  EXPECT_EQ(prefs.StatementsRun(), before);
}

TEST(Prefs, DumpGivesTypeAndValueOfEveryKey) {
  Prefs prefs;
  prefs.SetInt("Score", 200);
  prefs.SetFloat("PlayerPositionX", 0.1f);
  prefs.SetString("ID_2", "unit-2");
  const nlohmann::json expected = {
      {"Score", {{"type", "int"}, {"value", 200}}},
      {"PlayerPositionX", {{"type", "float"}, {"value", 0.1}}},
      {"ID_2", {{"type", "string"}, {"value", "unit-2"}}},
  };
  EXPECT_EQ(prefs.Dump(), expected);
  // Widened to double, 0.1f is 0.10000000149011612. The dump has to give the short decimal that
  // stands for the same float, not the widened digits.
  EXPECT_EQ(prefs.Dump()["PlayerPositionX"]["value"].dump(), "0.1");
}

// --- batches -------------------------------------------------------------

class PrefsBatch : public testing::Test {
 protected:
  // The store closes when this returns, so each test can open the same file itself.
  void SetUp() override {
    auto prefs = Open();
    prefs->SetInt("PreviousSave0", 10);
    prefs->SetInt("PlayerLevel0", 3);
    prefs->SetString("Name0", "Ann");
  }
  // Each call makes a new object on the same folder. The one before must be destroyed first, or
  // the new one finds the store in use and keeps its values in memory.
  std::unique_ptr<Prefs> Open() { return std::make_unique<Prefs>(folder_.Path()); }

  // A slot save: changes, a type change, a new key and a delete.
  static void WriteSlot(Prefs& prefs) {
    prefs.SetInt("PlayerLevel0", 4);
    // Name0 held a string, so undoing this must bring back the type as well as the value.
    prefs.SetFloat("Name0", 1.0f);
    prefs.SetInt("Cash0", 500);
    prefs.DeleteKey("PreviousSave0");
  }
  // Checks each effect of WriteSlot in reverse: the deleted key is back, the changed value and
  // type are restored, and the new key is gone.
  static void ExpectOldSlot(const Prefs& prefs) {
    EXPECT_EQ(prefs.GetInt("PreviousSave0"), 10);
    EXPECT_EQ(prefs.GetInt("PlayerLevel0"), 3);
    EXPECT_EQ(prefs.GetString("Name0"), "Ann");
    EXPECT_FALSE(prefs.HasKey("Cash0"));
  }

  TempFolder folder_;
};

TEST_F(PrefsBatch, CommitKeepsEveryWrite) {
  {
    auto prefs = Open();
    // Declared after the store, so it is destroyed before the store it refers to.
    Prefs::Batch batch(*prefs);
    WriteSlot(*prefs);
    EXPECT_EQ(prefs->GetInt("PlayerLevel0"), 4);  // reads see the batch at once
    EXPECT_TRUE(batch.Commit());
  }
  auto prefs = Open();
  EXPECT_EQ(prefs->GetInt("PlayerLevel0"), 4);
  EXPECT_EQ(prefs->GetFloat("Name0"), 1.0f);
  EXPECT_EQ(prefs->GetInt("Cash0"), 500);
  EXPECT_FALSE(prefs->HasKey("PreviousSave0"));
}

// Every way a batch can end without being kept: nothing of it stays, in the
// cache or on disk.
TEST_F(PrefsBatch, BatchNotKeptLeavesNothing) {
  const struct {
    const char* name;
    // The lambdas capture nothing and so convert to plain function pointers. Each one's batches
    // end when it returns, before the checks run.
    void (*run)(Prefs&);
  } cases[] = {
      {"dropped without Commit",
       [](Prefs& prefs) {
         Prefs::Batch batch(prefs);
         WriteSlot(prefs);
       }},
      {"a refused write",
       [](Prefs& prefs) {
         Prefs::Batch batch(prefs);
         WriteSlot(prefs);
         // One refused write loses the whole batch, including the slot writes that had already
         // succeeded.
         EXPECT_FALSE(prefs.SetFloat("PlayerX0", std::nanf("")));
         EXPECT_FALSE(prefs.SetInt("Later0", 1));  // the batch is already lost
         EXPECT_FALSE(batch.Commit());
       }},
      {"an inner batch dropped",
       [](Prefs& prefs) {
         Prefs::Batch outer(prefs);
         WriteSlot(prefs);
         { Prefs::Batch inner(prefs); }
         // Dropping the inner batch also loses the outer one, even though the inner batch wrote
         // nothing and the slot was written before it began.
         EXPECT_FALSE(outer.Commit());
       }},
      {"erase all, then dropped",
       [](Prefs& prefs) {
         Prefs::Batch batch(prefs);
         WriteSlot(prefs);
         // The undo has to restore keys erased in bulk, and PlayerLevel0 must return to 3, not to
         // the 4 or the 9 written within the batch.
         prefs.DeleteAll();
         prefs.SetInt("PlayerLevel0", 9);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      auto prefs = Open();
      c.run(*prefs);
      // Asked of the same object, this shows that the values in memory were rolled back.
      ExpectOldSlot(*prefs);
      EXPECT_FALSE(prefs->HasKey("PlayerX0"));
    }
    // Asked of a new object once the first has closed, this shows that the file was too.
    ExpectOldSlot(*Open());
  }
}

TEST_F(PrefsBatch, InnerBatchCommitsWithTheOuterOne) {
  {
    auto prefs = Open();
    Prefs::Batch outer(*prefs);
    prefs->SetInt("Cash0", 1);
    {
      Prefs::Batch inner(*prefs);
      prefs->SetInt("Cash1", 2);
      // An inner Commit lets the outer batch go on; an inner batch that ends without it makes the
      // outer Commit fail.
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_TRUE(outer.Commit());
  }
  auto prefs = Open();
  EXPECT_EQ(prefs->GetInt("Cash0"), 1);
  EXPECT_EQ(prefs->GetInt("Cash1"), 2);
}

// --- the world's store -------------------------------------------------

TEST(PrefsOfWorld, AWorldUsesTheStoreItIsGivenElseOneInMemoryOfItsOwn) {
  TempFolder folder;
  {
    // Declared before the world, so the store outlives the world that refers to it.
    Prefs store(folder.Path());
    World world;
    world.Provide(store);
    EXPECT_EQ(&Prefs::Of(world), &store);
    Prefs::Of(world).SetInt("Score", 5);
  }
  // The scope above has closed the store, so the score can only come from the file.
  const Prefs reopened(folder.Path());
  EXPECT_FALSE(reopened.InMemory());
  EXPECT_EQ(reopened.GetInt("Score"), 5);

  LogCapture log;
  World first;
  World second;
  // With no store provided, the first use gives this world one in memory and logs that none was
  // opened.
  Prefs::Of(first).SetInt("Score", 7);
  EXPECT_TRUE(Prefs::Of(first).InMemory());
  EXPECT_TRUE(log.Contains("no store opened"));
  // The second world does not see the first one's score, so the fallback store is not shared
  // between worlds.
  EXPECT_FALSE(Prefs::Of(second).HasKey("Score"));
}

}  // namespace prowl
