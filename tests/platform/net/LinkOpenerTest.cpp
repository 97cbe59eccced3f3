/*
 * Checks which addresses may leave the game as links and that an accepted one arrives unchanged.
 * One table serves two modes: by default the opener records accepted links, while in launch mode
 * it starts a launcher program instead. The launch tests put a shell script in the launcher's
 * place; it writes its arguments to a file, which the test polls for because the launcher runs as
 * a separate process. Refusals and failed starts are checked through the captured log.
 */
#include "platform/net/LinkOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"
#include "support/TempFolder.h"

namespace prowl {
namespace {

namespace fs = std::filesystem;

struct LinkCase {
  std::string url;
  bool opens;
};

const LinkCase kLinks[] = {
    {"http://example.com/game", true},
    {"https://example.com/privacy?lang=en#top", true},
    {"HTTPS://example.com/", true},
    {"market://details?id=com.maker.game", true},
    {"itms-apps://itunes.apple.com/app/id123", true},
    {"http://x/$(rm -rf ~)", true},
    {"http://x/a;b|c&d`e`'f'\"g\"", true},
    {"javascript:alert(1)", false},
    {"JavaScript:alert(1)", false},
    {"file:///etc/passwd", false},
    {"data:text/html,<script>x</script>", false},
    {"ftp://example.com/", false},
    {"intent://x#Intent;end", false},
    {"http:/x", false},
    {"http://", false},
    {"market:details", false},
    {"market://", false},
    {"", false},
    {"-http://x", false},
    {"http://x/a b", true},
    {"http://x/\nrm", false},
    {"http://x/\t", false},
    {"http://x/\x7f", false},
    {std::string("http://x/\0y", 11), false},
    {"market://details?id=a\r\nb", false},
    {"http://good.com@evil.com/", false},
    // look-alikes: a Cyrillic "h" in the scheme, a Cyrillic "a" in the host,
    // a right-to-left mark, a full-width colon; hosts arrive as punycode
    {"\xd2\xbbttps://example.com/", false},
    {"https://ex\xd0\xb0mple.com/", false},
    {"https://example.com/\xe2\x80\xaegpj.exe", false},
    {"https\xef\xbc\x9a//example.com/", false},
    {"https://xn--exmple-4nf.com/", true},
    {"http://x/" + std::string(LinkOpener::kMaxLinkLength - 9, 'a'), true},
    {"http://x/" + std::string(LinkOpener::kMaxLinkLength - 8, 'a'), false},
    {"http://x/" + std::string(1 << 20, 'a'), false},
};

TEST(LinkOpenerTest, OnlyWebAndStoreLinksAreRecorded) {
  LinkOpener links;
  std::vector<std::string> expected;
  for (const LinkCase& c : kLinks) {
    LogCapture log;
    EXPECT_EQ(links.OpenLink(c.url), c.opens) << c.url;
    // The refusal line must appear for refused links and be absent for opened ones, so no refusal
    // is silent.
    EXPECT_EQ(log.Contains("refused to open"), !c.opens) << c.url;
    if (c.opens) expected.push_back(c.url);
  }
  EXPECT_EQ(links.RecordedLinks(), expected) << "recorded exactly as given, metacharacters and all";
}

TEST(LinkOpenerTest, RefusalLogStaysOnOneLine) {
  LinkOpener links;
  LogCapture log;
  // Written raw, the line break would let an address add a log line of its own; it has to appear
  // as the four characters \x0a.
  links.OpenLink("http://x/\nforged line");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos);
  EXPECT_NE(log.Lines()[0].text.find("\\x0a"), std::string::npos);

  log.Clear();
  // The scheme is refused as well, so the line is logged with an address of over a million letters
  // to shorten.
  links.OpenLink("ftp://x/" + std::string(1 << 20, 'a'));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_LT(log.Lines()[0].text.size(), 300u) << "a huge address is cut in the log";
  EXPECT_NE(log.Lines()[0].text.find("\u2026"), std::string::npos);
}

// Launch mode with a stand-in launcher that writes down the arguments it got.
class LinkLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = temp_.Path();
    launcher_ = folder_ / "launcher";
    // Writes the argument count and then each argument on a line. The output goes to a temporary
    // name and is renamed when complete, so the waiting test can't read half a file.
    std::ofstream(launcher_) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";
    // The script needs its execute bit, which a newly written file doesn't have.
    fs::permissions(launcher_, fs::perms::owner_all);
  }
  std::string WaitForArguments() const {
    const fs::path out = launcher_.string() + ".out";
    // Polls for up to 10 seconds. If no file appears the result is an empty string, which fails
    // the caller's comparison.
    for (int i = 0; i < 1000 && !fs::exists(out); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TempFolder temp_{"prowl-links"};
  fs::path folder_;
  fs::path launcher_;
};

TEST_F(LinkLaunchTest, AddressReachesTheLauncherAsOneUninterpretedArgument) {
  const std::string marker = (folder_ / "ran").string();
  // A shell would run both touch commands and create the marker file; $IFS stands for the blank
  // between command and argument.
  const std::string url = "http://x/$(touch$IFS" + marker + ")`touch$IFS" + marker + "`;x";
  LinkOpener links(LinkOpener::Mode::Launch);
  links.SetLauncher(launcher_.string());
  ASSERT_TRUE(links.OpenLink(url));
  // The leading 1 is the argument count: the address was neither split nor joined by options.
  EXPECT_EQ(WaitForArguments(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(marker)) << "no shell ever saw the address";
  // Launch mode hands the link on without recording it.
  EXPECT_TRUE(links.RecordedLinks().empty());
}

// The real launcher name, found on PATH, replaced by a stand-in that records
// its arguments: a refused link never starts it, an accepted one reaches it
// whole as its only argument, and nothing is made outside the stand-in's folder.
TEST_F(LinkLaunchTest, EveryLinkOfTheTableReachesXdgOpenWholeOrNotAtAll) {
  const fs::path standIn = folder_ / "xdg-open";
  // Numbers each record by counting those already there: 0 for the first link, 1 for the next. Two
  // scripts running at once could pick the same number, which is why the loop waits for each
  // record.
  std::ofstream(standIn) << "#!/bin/sh\nn=$(ls \"$0\".out.* 2>/dev/null | wc -l)\n"
                            "printf '%s\\n' \"$#\" \"$@\" > \"$0.tmp.$n\" && mv \"$0.tmp.$n\" \"$0.out.$n\"\n";
  fs::permissions(standIn, fs::perms::owner_all);
  // Copied into a string before setenv, which may invalidate the pointer from getenv. From here
  // until PATH is put back only EXPECT is used, as an ASSERT would return early and leave the
  // changed PATH to later tests.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (folder_.string() + ":" + oldPath).c_str(), 1);

  LinkOpener links(LinkOpener::Mode::Launch);
  std::vector<std::string> opened;
  for (const LinkCase& c : kLinks) {
    // A refused link must leave no record. If it did start the script, the numbering would shift
    // and the next comparison would fail.
    if (!links.OpenLink(c.url)) continue;
    opened.push_back(c.url);
    // One at a time, so the records come in table order.
    const fs::path record = standIn.string() + ".out." + std::to_string(opened.size() - 1);
    for (int i = 0; i < 1000 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    // Only the first 100 characters go into the message, since one accepted link is as long as the
    // limit allows.
    EXPECT_EQ(text.str(), "1\n" + c.url + "\n") << c.url.substr(0, 100);
  }
  ::setenv("PATH", oldPath.c_str(), 1);

  std::vector<std::string> expected;
  for (const LinkCase& c : kLinks) {
    if (c.opens) expected.push_back(c.url);
  }
  EXPECT_EQ(opened, expected);
  for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
    const std::string name = entry.path().filename().string();
    // The script from SetUp is there too, though unused here. By now the temporary files have been
    // renamed, so any other name means that part of an address was executed.
    EXPECT_TRUE(name == "launcher" || name == "xdg-open" || name.rfind("xdg-open.out.", 0) == 0)
        << entry.path() << " was made by something the address started";
  }
}

TEST_F(LinkLaunchTest, MissingLauncherIsAFailure) {
  LinkOpener links(LinkOpener::Mode::Launch);
  // Nothing exists at this path, so the start itself fails; OpenLink must report that rather than
  // count the link as opened.
  links.SetLauncher((folder_ / "absent").string());
  LogCapture log;
  EXPECT_FALSE(links.OpenLink("https://example.com/"));
  EXPECT_TRUE(log.Contains("cannot open https://example.com/: the launcher")) << "names the link and the launcher";
  EXPECT_TRUE(log.Contains("not installed or not on PATH"));
}

}  // namespace
}  // namespace prowl
