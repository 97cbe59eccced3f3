#include "platform/net/LinkOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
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
};

TEST(LinkOpenerTest, OnlyWebAndStoreLinksAreRecorded) {
  LinkOpener links;
  std::vector<std::string> expected;
  for (const LinkCase& c : kLinks) {
    LogCapture log;
    EXPECT_EQ(links.OpenLink(c.url), c.opens) << c.url;
    EXPECT_EQ(log.Contains("refused to open"), !c.opens) << c.url;
    if (c.opens) expected.push_back(c.url);
  }
  EXPECT_EQ(links.RecordedLinks(), expected) << "recorded exactly as given, metacharacters and all";
}

TEST(LinkOpenerTest, RefusalLogStaysOnOneLine) {
  LinkOpener links;
  LogCapture log;
  links.OpenLink("http://x/\nforged line");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos);
  EXPECT_NE(log.Lines()[0].text.find("\\x0a"), std::string::npos);
}

// Launch mode with a stand-in launcher that writes down the arguments it got.
class LinkLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = temp_.Path();
    launcher_ = folder_ / "launcher";
    std::ofstream(launcher_) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";
    fs::permissions(launcher_, fs::perms::owner_all);
  }
  std::string WaitForArguments() const {
    const fs::path out = launcher_.string() + ".out";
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
  const std::string url = "http://x/$(touch$IFS" + marker + ")`touch$IFS" + marker + "`;x";
  LinkOpener links(LinkOpener::Mode::Launch);
  links.SetLauncher(launcher_.string());
  ASSERT_TRUE(links.OpenLink(url));
  EXPECT_EQ(WaitForArguments(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(marker)) << "no shell ever saw the address";
  EXPECT_TRUE(links.RecordedLinks().empty());
}

TEST_F(LinkLaunchTest, MissingLauncherIsAFailure) {
  LinkOpener links(LinkOpener::Mode::Launch);
  links.SetLauncher((folder_ / "absent").string());
  LogCapture log;
  EXPECT_FALSE(links.OpenLink("https://example.com/"));
  EXPECT_TRUE(log.Contains("cannot open https://example.com/: the launcher")) << "names the link and the launcher";
  EXPECT_TRUE(log.Contains("not installed or not on PATH"));
}

}  // namespace
}  // namespace prowl
