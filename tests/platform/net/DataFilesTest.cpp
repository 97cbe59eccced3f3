/*
 * Checks that file names from outside can be stored only as plain files directly inside a chosen
 * folder, and that writing, reading and removing keep to that. One table of names drives both the
 * pure name reduction and real writes to disk. Every access goes through the same reduction, so a
 * name either maps to one fixed file or is refused with a log line. Each test works in its own
 * temporary folder, and the tests list it afterwards to see what really landed there.
 */
#include "platform/net/DataFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/net/FileName.h"
#include "platform/net/Url.h"
#include "support/TempFolder.h"

namespace prowl {
namespace {

namespace fs = std::filesystem;

class DataFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { root_ = temp_.Path(); }

  // Walks the whole root but keeps only direct children of the given folder. Sorting is needed
  // because directory iteration has no defined order.
  std::vector<std::string> Listing(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      if (entry.path().parent_path() == folder) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder temp_{"prowl-datafiles"};
  fs::path root_;
};

// One name as received and the name it must be stored under.
struct NameCase {
  std::string input;
  std::string reduced;  // empty: refused
};

// Separators, spaces, control bytes and non-ASCII bytes are dropped, then leading dots. So
// "../../prefs.db" becomes "....prefs.db" and then "prefs.db", while "a/../../b" keeps its inner
// dots as "a....b". Percent codes are not decoded; just the sign goes. Strings with zero bytes
// pass their length, or they would end at the first one. Names are cut to 100 characters, but 300
// dots and an x still give "x", so the dots go before the cut.
const NameCase kHostileNames[] = {
    {"pic.png", "pic.png"},
    {"..", ""},
    {".", ""},
    {"...", ""},
    {"", ""},
    {"~", ""},
    {"/", ""},
    {"a/../../b", "a....b"},
    {"../../prefs.db", "prefs.db"},
    {"%2e%2e", "2e2e"},
    {"%2e%2e%2f%2e%2e%2fprefs.db", "2e2e2f2e2e2fprefs.db"},
    {"..\\..\\windows\\x.png", "windowsx.png"},
    {"/etc/passwd", "etcpasswd"},
    {".hidden", "hidden"},
    {"pic (1).png", "pic1.png"},
    {std::string("pic\0.png", 8), "pic.png"},
    {std::string("\0\0", 2), ""},
    {"caf\xc3\xa9.png", "caf.png"},
    {"a\r\nb;rm -rf $HOME|x`y`", "abrm-rfHOMExy"},
    {std::string(500, 'a'), std::string(100, 'a')},
    {std::string(300, '.') + "x", "x"},
};

TEST_F(DataFilesTest, HostileNamesReduceOrAreRefused) {
  for (const NameCase& c : kHostileNames) {
    EXPECT_EQ(SanitizeFileName(c.input), c.reduced) << "input of " << c.input.size() << " bytes";
  }
}

TEST_F(DataFilesTest, NoNameLandsOutsideItsFolder) {
  const DataFiles promo(root_ / "promo");
  for (const NameCase& c : kHostileNames) {
    // A fresh capture per name, so a refusal logged for an earlier row can't satisfy this one.
    LogCapture log;
    const auto path = promo.PathOf(c.input);
    if (c.reduced.empty()) {
      EXPECT_FALSE(path);
      EXPECT_TRUE(log.Contains("refused the file name"));
      EXPECT_FALSE(promo.Write(c.input, "x", 1));
      continue;
    }
    ASSERT_TRUE(path);
    // Normalising resolves any ".." in the path as text, so a climb out of the folder would show
    // up as a different parent.
    EXPECT_EQ(path->lexically_normal().parent_path(), root_ / "promo") << *path;
    EXPECT_NE(path->filename().string().front(), '.');
    ASSERT_TRUE(promo.Write(c.input, "x", 1)) << *path;
    EXPECT_TRUE(fs::is_regular_file(*path));
  }
  // Looks at the disk itself, not the returned paths: apart from the folder, every entry under the
  // root must sit directly in it.
  for (const auto& entry : fs::recursive_directory_iterator(root_)) {
    if (entry.path() == root_ / "promo") continue;
    EXPECT_EQ(entry.path().parent_path(), root_ / "promo") << entry.path() << " escaped its folder";
  }
}

TEST_F(DataFilesTest, NamesFromHostileAddressesStayInTheFolder) {
  const char* addresses[] = {"http://h/a/pic.png", "http://h/x/..%2F..%2Fprefs.db", "http://h/a/..",
                             "http://h/a/",        "http://h/img?name=../../x",     "http://h/a\\..\\..\\evil"};
  const DataFiles icon(root_ / "icon");
  LogCapture log;
  for (const char* address : addresses) {
    const std::string name = LastPathSegment(address);
    // Refused names are skipped before Write, so each one logs a single refusal and the count
    // below stays exact.
    if (icon.PathOf(name)) {
      ASSERT_TRUE(icon.Write(name, "png", 3)) << address;
    }
  }
  // The encoded "..%2F..%2Fprefs.db" loses its percent signs and leading dots. The query address
  // gives "x", as its last slash lies inside the query.
  EXPECT_EQ(Listing(root_ / "icon"), (std::vector<std::string>{"2F..2Fprefs.db", "a....evil", "pic.png", "x"}));
  EXPECT_EQ(log.Count("refused the file name"), 2) << "\"..\" and \"\"";
}

TEST_F(DataFilesTest, WriteReplacesWholeAndLeavesNoTemporary) {
  const DataFiles promo(root_ / "promo");
  const std::vector<unsigned char> first(10000, 'a');
  // Much shorter than the first content, so bytes left over from the 10000 would show in the read
  // below.
  const std::vector<unsigned char> second = {'b', 'c'};
  ASSERT_TRUE(promo.Write("pic.png", first));
  ASSERT_TRUE(promo.Write("pic.png", second));
  EXPECT_EQ(promo.Read("pic.png"), second);
  EXPECT_EQ(Listing(root_ / "promo"), std::vector<std::string>{"pic.png"});
  // This name reduces to "picspace.png", which was not written, so it must not find "pic.png".
  EXPECT_EQ(promo.Read("pic (space).png"), std::nullopt);
  // A null pointer is fine with length 0. The empty file reads back as an empty vector, which
  // differs from the nullopt for a missing one.
  ASSERT_TRUE(promo.Write("empty", nullptr, 0));
  EXPECT_EQ(promo.Read("empty"), std::vector<unsigned char>{});
}

TEST_F(DataFilesTest, TheSameDerivedNameFindsTheSameFile) {
  const DataFiles promo(root_ / "promo");
  // Stored as "pic1.png". Different names that reduce alike share one file, so a write or removal
  // through either affects both.
  ASSERT_TRUE(promo.Write("pic (1).png", {'p'}));
  EXPECT_TRUE(promo.Exists("pic (1).png"));
  EXPECT_TRUE(promo.Exists("pic1.png"));
  EXPECT_EQ(promo.Read("pic (1).png"), std::vector<unsigned char>{'p'});
  EXPECT_TRUE(promo.Remove("pic (1).png"));
  EXPECT_FALSE(promo.Exists("pic1.png"));
  EXPECT_TRUE(promo.Remove("pic1.png")) << "removing what is gone succeeds";
}

TEST_F(DataFilesTest, ReadHonoursItsCapAndFailuresAreLogged) {
  const DataFiles promo(root_ / "promo");
  ASSERT_TRUE(promo.Write("big", std::vector<unsigned char>(100, 'x')));
  LogCapture log;
  // The cap is inclusive: 100 bytes fail a limit of 99 and pass a limit of 100.
  EXPECT_EQ(promo.Read("big", 99), std::nullopt);
  EXPECT_TRUE(log.Contains("larger than 99 bytes"));
  EXPECT_TRUE(promo.Read("big", 100));
  EXPECT_EQ(promo.Read("absent"), std::nullopt);

  // A regular file stands where the folder should be, so no file can be created beneath it. The
  // temporary stream closes at the end of the statement.
  std::ofstream(root_ / "not-a-folder") << "file";
  const DataFiles blocked(root_ / "not-a-folder");
  EXPECT_FALSE(blocked.Write("pic.png", {'x'}));
  EXPECT_TRUE(log.Contains("cannot create a file"));
}

}  // namespace
}  // namespace prowl
