// The store on disk: values across reopening, durability against a killed
// process, and stores that cannot be read or opened.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "support/TempFolder.h"

namespace prowl {

// Each value is compared exactly after a close and a reopen, so it has to come back from disk bit
// for bit or byte for byte, not from memory the first object still holds.
TEST(PrefsFile, ValuesSurviveReopening) {
  using std::string_literals::operator""s;
  TempFolder folder;
  const std::string injection = "x'); DROP TABLE prefs; --";
  // The s suffix keeps the full length, so this is three bytes: a, NUL, b. Built from a plain char
  // pointer it would stop at "a" and test nothing.
  const std::string withNul = "a\0b"s;
  {
    // The inner scope closes this store before the next one opens; a store still held would make
    // the second object fall back to memory.
    Prefs prefs(folder.Path());
    ASSERT_FALSE(prefs.InMemory());
    EXPECT_EQ(prefs.FilePath(), folder / Prefs::kFileName);
    prefs.SetInt("min", std::numeric_limits<std::int32_t>::min());
    prefs.SetInt("max", std::numeric_limits<std::int32_t>::max());
    prefs.SetFloat("tenth", 0.1f);
    // The smallest positive subnormal is lost if anything on the way rounds to few decimals or
    // flushes tiny numbers to zero.
    prefs.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    prefs.SetFloat("big", -std::numeric_limits<float>::max());
    prefs.SetString("empty", "");
    prefs.SetString("name", "Žluťoučký 蜘蛛");
    prefs.SetString(injection, injection);
    prefs.SetString(withNul, withNul);
    prefs.SetInt("", 1);
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
  }
  Prefs prefs(folder.Path());
  EXPECT_EQ(prefs.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(prefs.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(prefs.GetFloat("tenth"), 0.1f);
  EXPECT_EQ(prefs.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(prefs.GetFloat("big"), -std::numeric_limits<float>::max());
  EXPECT_TRUE(prefs.HasKey("empty"));
  // The default differs from the stored value, so an empty string read as absent would give "d"
  // and fail.
  EXPECT_EQ(prefs.GetString("empty", "d"), "");
  EXPECT_EQ(prefs.GetString("name"), "Žluťoučký 蜘蛛");
  EXPECT_EQ(prefs.GetString(injection), injection);
  EXPECT_EQ(prefs.GetString(withNul), withNul);
  EXPECT_EQ(prefs.GetInt(""), 1);
  EXPECT_FALSE(prefs.HasKey("gone"));
  // Eleven keys were set and one deleted. The injection text, the key with a NUL and the empty key
  // each count as an ordinary key.
  EXPECT_EQ(prefs.Dump().size(), 10u);

  prefs.DeleteAll();
  EXPECT_TRUE(Prefs(folder.Path()).Dump().empty());
}

// A child process writes and reports each write once the call has returned;
// it is killed mid-stream. Every reported write must be in the store.
TEST(PrefsFile, ReturnedWritesSurviveAKilledProcess) {
  TempFolder folder;
  int reports[2];
  // The pipe must exist before the fork so that both processes share it.
  ASSERT_EQ(pipe(reports), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(reports[0]);
    Prefs prefs(folder.Path());
    for (std::int32_t i = 0; i < 1'000'000; ++i) {
      const std::string n = std::to_string(i);
      bool ok = prefs.SetInt("counter", i);
      // Every fifth round (0, 5, 10 and so on) writes its pair in a batch and the others write
      // singly, so the kill can land in either kind of write.
      if (i % 5 == 0) {
        Prefs::Batch batch(prefs);
        // Commit runs only when both writes succeeded, and the trailing ok carries in the result
        // of the counter write.
        ok = prefs.SetInt("slotA" + n, i) && prefs.SetString("slotB" + n, n) && batch.Commit() && ok;
      } else {
        // Quarters of integers below a million are exact in a float (7 gives 1.75), so the parent
        // can compare for equality.
        ok = prefs.SetFloat("f" + n, static_cast<float>(i) / 4) && prefs.SetString("s" + n, n) && ok;
      }
      // The report goes out only after the calls have returned, which makes it a promise the
      // parent can check. _exit leaves without running destructors or the test runner's exit
      // handlers in the child.
      if (!ok || write(reports[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
    }
    _exit(0);
  }
  // The parent has to drop its own write end, or the draining loop after the kill would never see
  // end of file and would block.
  close(reports[1]);
  std::vector<std::int32_t> reported;
  std::int32_t value = 0;
  while (reported.size() < 400 && read(reports[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
    reported.push_back(value);
  }
  // SIGKILL cannot be caught, so the child gets no chance to flush or close its store.
  kill(child, SIGKILL);
  int status = 0;
  // Waiting until the child is gone also means its file locks are released before the store is
  // opened below.
  waitpid(child, &status, 0);
  while (read(reports[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) reported.push_back(value);
  close(reports[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";
  ASSERT_GE(reported.size(), 400u);

  Prefs prefs(folder.Path());
  ASSERT_FALSE(prefs.InMemory());
  // The child may have been killed between writing the counter and reporting it: with 412 as the
  // last report, the counter may already be 413.
  EXPECT_GE(prefs.GetInt("counter"), reported.back());
  for (const std::int32_t i : reported) {
    const std::string n = std::to_string(i);
    if (i % 5 == 0) {
      // The default of -1 is never a written value, so a missing slotA0 cannot pass as the 0 it
      // should hold.
      ASSERT_EQ(prefs.GetInt("slotA" + n, -1), i);
      ASSERT_EQ(prefs.GetString("slotB" + n), n);
    } else {
      ASSERT_EQ(prefs.GetFloat("f" + n, -1.0f), static_cast<float>(i) / 4);
      ASSERT_EQ(prefs.GetString("s" + n), n);
    }
  }
}

// --- stores that cannot be read ------------------------------------------

namespace {

// A store file holding these keys, written through the store itself.
void MakeStore(const std::filesystem::path& folder, int keys) {
  // The store closes on return, leaving the file free for RunSql or a rewrite. With zero keys the
  // result is an empty store that still has its table.
  Prefs prefs(folder);
  Prefs::Batch batch(prefs);
  for (int i = 0; i < keys; ++i) prefs.SetString("key" + std::to_string(i), std::string(40, 'v'));
  batch.Commit();
}

// Runs SQL on the store file behind the store's back.
void RunSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // sqlite3_open creates a missing file, which is how the case with another program's database
  // gets one. A failed ASSERT here leaves only this helper, not the calling test.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> moved;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) moved.push_back(entry.path());
  }
  // A name sorts before the same name with "-wal" added, so the database comes first and its WAL
  // next.
  std::sort(moved.begin(), moved.end());
  return moved;
}

}  // namespace

TEST(PrefsFile, UnreadableStoreIsMovedAsideAndAFreshOneUsed) {
  const struct {
    const char* name;
    void (*damage)(const TempFolder&);
  } cases[] = {
      {"garbage bytes", [](const TempFolder& f) { WriteFile(f / "prefs.sqlite", std::string(5000, '\x5a')); }},
      {"garbage with a WAL beside it",
       [](const TempFolder& f) {
         WriteFile(f / "prefs.sqlite", "not a database at all, just text");
         WriteFile(f / "prefs.sqlite-wal", "wal bytes");
       }},
      {"another program's database",
       [](const TempFolder& f) { RunSql(f / "prefs.sqlite", "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
      {"a row whose value does not match its type",
       [](const TempFolder& f) {
         MakeStore(f.Path(), 3);
         RunSql(f / "prefs.sqlite", "UPDATE prefs SET type = 0, value = 'text' WHERE key = 'key1'");
       }},
      {"an unknown type",
       [](const TempFolder& f) {
         MakeStore(f.Path(), 3);
         RunSql(f / "prefs.sqlite", "UPDATE prefs SET type = 7 WHERE key = 'key1'");
       }},
      {"keys out of their order (a write would add a second row for one of them)",
       [](const TempFolder& f) {
         MakeStore(f.Path(), 0);
         // Rewrites the stored table definition without touching the rows. Each RunSql call opens
         // a new connection, so the following one reads the changed definition.
         const auto declare = [&](const char* collation) {
           const std::string sql = std::string(
                                       "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = "
                                       "'CREATE TABLE prefs(key TEXT PRIMARY KEY") +
                                   collation +
                                   " NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID' "
                                   "WHERE name = 'prefs'";
           RunSql(f / "prefs.sqlite", sql.c_str());
         };
         declare(" COLLATE NOCASE");
         // Ignoring case, 'a' comes before 'B', and the rows are stored that way. In byte order
         // 'B' (0x42) precedes 'a' (0x61), so restoring the plain definition leaves them out of
         // order.
         RunSql(f / "prefs.sqlite", "INSERT INTO prefs VALUES('a', 0, 1), ('B', 0, 2)");
         declare("");
       }},
      {"a damaged page",
       [](const TempFolder& f) {
         // 500 values of 40 bytes are 20000 bytes, well over the three pages required below.
         MakeStore(f.Path(), 500);
         std::string bytes = ReadFile(f / "prefs.sqlite");
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Page 1 with the file header stays intact, so the file still looks like a database and
         // the damage shows only when the table is read.
         std::memset(bytes.data() + 4096, 0xab, 4096);  // the table's root page
         WriteFile(f / "prefs.sqlite", bytes);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    c.damage(folder);
    // Taken after the damage and before the store opens, as the reference for what must be kept.
    const std::string original = ReadFile(folder / "prefs.sqlite");
    const bool hadWal = std::filesystem::exists(folder / "prefs.sqlite-wal");
    const std::string originalWal = hadWal ? ReadFile(folder / "prefs.sqlite-wal") : "";
    {
      LogCapture log;
      Prefs prefs(folder.Path());
      ASSERT_FALSE(prefs.InMemory());
      EXPECT_TRUE(prefs.Dump().empty());
      EXPECT_TRUE(prefs.SetInt("Score", 7));

      // The file itself, and its WAL when there was one (opening one of
      // our own stores makes a WAL, which moves with it).
      const auto moved = MovedAside(folder.Path());
      ASSERT_GE(moved.size(), hadWal ? 2u : 1u);
      EXPECT_EQ(ReadFile(moved[0]), original) << "the unreadable file must be kept as it was";
      if (hadWal) {
        EXPECT_EQ(moved[1].string(), moved[0].string() + "-wal");
        EXPECT_EQ(ReadFile(moved[1]), originalWal);
      }
      // The closing quote in the pattern keeps a line naming the "-wal" file from matching.
      EXPECT_EQ(log.Count("moved it to \"" + moved[0].string() + "\""), 1);
      EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    }
    // The first object is closed by now, so this reads the score from the fresh file.
    EXPECT_EQ(Prefs(folder.Path()).GetInt("Score"), 7);
  }
}

TEST(PrefsFile, StoresMovedAsideInTheSameSecondGetTheirOwnNames) {
  TempFolder folder;
  for (int i = 0; i < 3; ++i) {
    // Overwrites the fresh store left by the round before. If two names clashed, one moved file
    // would replace another and fewer than three would remain.
    WriteFile(folder / "prefs.sqlite", "garbage " + std::to_string(i));
    Prefs prefs(folder.Path());
  }
  EXPECT_EQ(MovedAside(folder.Path()).size(), 3u);
}

// A store another copy of the game holds is busy, not broken: it is left
// alone and this copy keeps its preferences in memory, says it cannot save,
// and logs each change it cannot keep once.
TEST(PrefsFile, StoreInUseIsLeftAlone) {
  TempFolder folder;
  Prefs first(folder.Path());
  first.SetInt("Score", 3);
  EXPECT_FALSE(first.CannotSave());
  LogCapture log;
  Prefs second(folder.Path());
  EXPECT_TRUE(second.InMemory());
  EXPECT_FALSE(second.HasKey("Score")) << "the held store is not read: its latest values are the holder's";
  EXPECT_TRUE(second.CannotSave());
  EXPECT_TRUE(log.Contains("keeping preferences in memory only"));
  EXPECT_TRUE(MovedAside(folder.Path()).empty());
  // Drops the messages from opening, so the counts below cover only the changes.
  log.Clear();
  EXPECT_TRUE(second.SetInt("Score", 4));
  // Repeating the value changes nothing and logs nothing; the two lines come from the first write
  // and the delete.
  EXPECT_TRUE(second.SetInt("Score", 4));
  EXPECT_TRUE(second.DeleteKey("Score"));
  EXPECT_EQ(log.Count("is not saved"), 2) << "one line per change";
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(first.SetInt("Score", 5));
  EXPECT_EQ(first.GetInt("Score"), 5);
  EXPECT_FALSE(Prefs().CannotSave()) << "a store in memory on purpose saves nothing and says nothing";
}

TEST(PrefsFile, FolderThatCannotBeMadeGivesAStoreInMemory) {
  TempFolder folder;
  // A plain file in the place of a parent folder makes creation fail whatever rights the user
  // running the test has.
  WriteFile(folder / "file", "a file, not a folder");
  LogCapture log;
  Prefs prefs(folder / "file" / "prowl");
  EXPECT_TRUE(prefs.InMemory());
  EXPECT_TRUE(prefs.CannotSave());
  EXPECT_TRUE(prefs.FilePath().empty());
  EXPECT_TRUE(log.Contains("cannot be made"));
  EXPECT_TRUE(log.Contains("keeping preferences in memory only"));
  EXPECT_TRUE(prefs.SetString("PlayerName", "Ann"));
  EXPECT_EQ(prefs.GetString("PlayerName"), "Ann");
}

}  // namespace prowl
