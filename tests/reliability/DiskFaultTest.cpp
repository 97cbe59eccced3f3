// The store and the data files on a disk that fails under them: full, read
// only, or with the data folder removed while the game runs. The game goes
// on, every failed write is reported (false and one log line), nothing that
// was stored before is lost, and once the disk is usable again the next
// write succeeds.
//
// The faults are real: each test mounts a small tmpfs of its own in a
// private mount namespace (CTest runs every case in a process of its own),
// so ENOSPC and EROFS come from the kernel. Where the machine refuses mounts
// (no CAP_SYS_ADMIN), the cases are skipped with the reason.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/net/DataFiles.h"
#include "platform/prefs/Prefs.h"

namespace prowl {
namespace {

namespace fs = std::filesystem;

class SmallDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(testing::TempDir()) / "prowl-disk-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mountPoint_ = pattern;
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      GTEST_SKIP() << "no private mount namespace here (" << std::strerror(errno) << ")";
    }
    ASSERT_EQ(mount("prowl-test", mountPoint_.c_str(), "tmpfs", 0, "size=512k"), 0) << std::strerror(errno);
    mounted_ = true;
    data_ = mountPoint_ / "prowl";
  }
  void TearDown() override {
    if (mounted_) umount2(mountPoint_.c_str(), MNT_DETACH);
    std::error_code ignored;
    fs::remove_all(mountPoint_, ignored);
  }

  // Takes every free byte, as another program filling the disk would.
  void Fill() {
    std::ofstream filler(mountPoint_ / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {
    }
  }
  void FreeSpace() { fs::remove(mountPoint_ / "filler"); }
  void SetReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    ASSERT_EQ(mount("prowl-test", mountPoint_.c_str(), "tmpfs", flags, "size=512k"), 0) << std::strerror(errno);
  }

  fs::path mountPoint_;
  fs::path data_;
  bool mounted_ = false;
};

// Progress as the game keeps it: a few values written one by one.
void StoreProgress(Prefs& prefs) {
  ASSERT_FALSE(prefs.InMemory());
  ASSERT_TRUE(prefs.SetInt("currentQuest", 3));
  ASSERT_TRUE(prefs.SetInt("Score", 149));
  ASSERT_TRUE(prefs.SetString("PlayerName", "Zoe"));
}

void ExpectProgress(const Prefs& prefs) {
  EXPECT_EQ(prefs.GetInt("currentQuest"), 3);
  EXPECT_EQ(prefs.GetInt("Score"), 149);
  EXPECT_EQ(prefs.GetString("PlayerName"), "Zoe");
}

TEST_F(SmallDisk, AFullDiskFailsTheWriteLosesNothingAndTheWriteAfterSpaceReturnsSucceeds) {
  {
    Prefs prefs(data_);
    StoreProgress(prefs);
    Fill();
    const std::string big(128 * 1024, 'b');  // more than any space the store may hold in reserve
    LogCapture log;
    EXPECT_FALSE(prefs.SetString("replay", big));
    EXPECT_EQ(log.Count("Prefs: write of \"replay\""), 1) << "one clear line for the failed write";
    EXPECT_FALSE(prefs.HasKey("replay")) << "a failed write leaves the key as it was";
    ExpectProgress(prefs);

    FreeSpace();
    EXPECT_TRUE(prefs.SetString("replay", big)) << "the next write after space returns succeeds";
    EXPECT_TRUE(prefs.SetInt("Score", 150));
  }
  Prefs reopened(data_);
  EXPECT_EQ(reopened.GetInt("Score"), 150);
  EXPECT_EQ(reopened.GetString("replay").size(), 128u * 1024);
  EXPECT_EQ(reopened.GetInt("currentQuest"), 3);
}

TEST_F(SmallDisk, AFullDiskKeepsTheOldDataFileWholeAndTheWriteAfterSpaceReturnsSucceeds) {
  const DataFiles promo(data_ / "promo");
  ASSERT_TRUE(promo.Write("icon.png", "old", 3));
  Fill();
  const std::vector<unsigned char> picture(64 * 1024, 7);
  LogCapture log;
  EXPECT_FALSE(promo.Write("icon.png", picture));
  EXPECT_EQ(log.Count("Data files: cannot"), 1);
  EXPECT_EQ(promo.Read("icon.png"), (std::vector<unsigned char>{'o', 'l', 'd'})) << "the old file is whole";
  for (const auto& entry : fs::directory_iterator(data_ / "promo")) {
    EXPECT_EQ(entry.path().filename(), "icon.png") << "no temporary is left behind";
  }
  FreeSpace();
  EXPECT_TRUE(promo.Write("icon.png", picture));
  EXPECT_EQ(promo.Read("icon.png"), picture);
}

// A read-only disk (EROFS from the kernel; permissions do not stop root).
TEST_F(SmallDisk, AStoreOnAReadOnlyDiskIsPlayedWithWhatItHoldsAndLosesNothing) {
  {
    Prefs prefs(data_);
    StoreProgress(prefs);
  }
  SetReadOnly(true);
  {
    Prefs prefs(data_);
    EXPECT_TRUE(prefs.CannotSave()) << "the window says once that progress cannot be saved";
    ExpectProgress(prefs);
    LogCapture log;
    prefs.SetInt("Score", 150);
    prefs.SetInt("Score", 151);
    EXPECT_EQ(log.Count("is not saved"), 2) << "one line per change it cannot keep";
  }
  SetReadOnly(false);
  Prefs reopened(data_);
  EXPECT_FALSE(reopened.CannotSave());
  ExpectProgress(reopened);
  EXPECT_TRUE(reopened.SetInt("Score", 150)) << "writes succeed again once the disk can take them";
}

TEST_F(SmallDisk, DataFilesOnAReadOnlyDiskAreReadAndAWriteIsRefusedWithALine) {
  const DataFiles promo(data_ / "promo");
  ASSERT_TRUE(promo.Write("icon.png", "old", 3));
  SetReadOnly(true);
  LogCapture log;
  EXPECT_FALSE(promo.Write("icon.png", "new", 3));
  EXPECT_EQ(log.Count("Data files: cannot"), 1);
  EXPECT_EQ(promo.Read("icon.png"), (std::vector<unsigned char>{'o', 'l', 'd'}));
  SetReadOnly(false);
  EXPECT_TRUE(promo.Write("icon.png", "new", 3));
}

TEST_F(SmallDisk, AStoreWhoseFolderIsRemovedWhileInUseIsMadeAgainWithEverythingItHeld) {
  {
    Prefs prefs(data_);
    StoreProgress(prefs);
    fs::remove_all(data_);
    LogCapture log;
    EXPECT_TRUE(prefs.SetInt("Score", 150));
    EXPECT_EQ(log.Count("was removed while the game ran"), 1);
    EXPECT_TRUE(prefs.SetInt("Score", 151));
    EXPECT_EQ(log.Count("was removed while the game ran"), 1) << "said once, not at every write";
  }
  Prefs reopened(data_);
  EXPECT_EQ(reopened.GetInt("Score"), 151);
  EXPECT_EQ(reopened.GetInt("currentQuest"), 3);
  EXPECT_EQ(reopened.GetString("PlayerName"), "Zoe");
}

// The folder cannot be made again while something else holds its name (as
// a full or read-only parent would refuse it): the write fails with a line,
// the game goes on with what it holds, and the store is made with everything
// once the name is free.
TEST_F(SmallDisk, AStoreThatCannotBeMadeAgainFailsTheWriteAndIsMadeOnceItCan) {
  {
    Prefs prefs(data_);
    StoreProgress(prefs);
    fs::remove_all(data_);
    std::ofstream(data_) << "not a folder";
    LogCapture log;
    EXPECT_FALSE(prefs.SetInt("Score", 150));
    EXPECT_EQ(log.Count("was removed while the game ran"), 1);
    EXPECT_EQ(log.Count("cannot make store"), 1) << "one line for the failed write";
    ExpectProgress(prefs);

    fs::remove(data_);
    EXPECT_TRUE(prefs.SetInt("Score", 150));
    EXPECT_EQ(log.Count("was removed while the game ran"), 1) << "said once";
  }
  Prefs reopened(data_);
  EXPECT_EQ(reopened.GetInt("Score"), 150);
  EXPECT_EQ(reopened.GetInt("currentQuest"), 3);
  EXPECT_EQ(reopened.GetString("PlayerName"), "Zoe");
}

// A store whose pages read well at opening but are damaged where a write
// lands (found by fuzzing; the fixture is a store of five values whose page
// has a bad free-space pointer): SQLite refused every write, this run and the
// next. The damaged file is moved aside and the values the game read live on
// in a fresh store.
TEST(DamagedStore, AWriteThatFindsTheStoreDamagedMovesItAsideAndKeepsEveryValue) {
  std::string pattern = (fs::path(testing::TempDir()) / "prowl-damaged-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  fs::copy_file(fs::path(PROWL_SOURCE_DIR) / "tests/reliability/damaged-store.sqlite", folder / Prefs::kFileName);
  nlohmann::json held;
  {
    Prefs prefs(folder);
    ASSERT_FALSE(prefs.InMemory());
    held = prefs.Dump();
    ASSERT_EQ(prefs.GetInt("Score"), 149);
    LogCapture log;
    EXPECT_TRUE(prefs.SetInt("skin2", 1)) << "a new key needs the damaged page's free space";
    EXPECT_EQ(log.Count("is damaged; moved it to"), 1);
    held["skin2"] = {{"type", "int"}, {"value", 1}};
  }
  Prefs reopened(folder);
  EXPECT_EQ(reopened.Dump(), held);
  int movedAside = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    movedAside += name.rfind("prefs.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos;
  }
  EXPECT_EQ(movedAside, 1) << "the damaged file is kept beside the store";
  fs::remove_all(folder);
}

}  // namespace
}  // namespace prowl
