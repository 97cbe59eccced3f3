// Text in the store need not be UTF-8: the store file is outside input, and
// typed text may carry stray bytes. `prowl --dump prefs` printed the store
// through a JSON writer that throws on such bytes, which ended the run with
// an uncaught exception (found by fuzzing the store).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Runner.h"
#include "platform/prefs/Prefs.h"

namespace prowl {
namespace {

namespace fs = std::filesystem;

TEST(StoreDump, TextThatIsNotUtf8IsDumpedWithReplacementCharacters) {
  std::string pattern = (fs::path(testing::TempDir()) / "prowl-dump-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  fs::create_directories(root / "content" / "scenes");
  fs::create_directories(root / "content" / "input");
  std::ofstream(root / "content" / "scenes.json") << R"({"scenes": ["Empty"]})";
  std::ofstream(root / "content" / "scenes" / "Empty.json") << R"({"objects": []})";
  fs::copy_file(fs::path(PROWL_SOURCE_DIR) / "content" / "input" / "bindings.json",
                root / "content" / "input" / "bindings.json");

  RunOptions options;
  options.headless = true;
  options.frames = 1;
  options.scene = "Empty";
  options.contentDir = root / "content";
  options.dataDir = root / "data";
  options.prefs.push_back({"PlayerName", std::string("Zo\xff\xfe")});
  options.dumps.push_back("prefs");
  std::ostringstream out;
  std::ostringstream err;
  {
    Runner runner(options, out, err);
    EXPECT_EQ(runner.Run(), Runner::kOk) << err.str();
  }
  EXPECT_NE(out.str().find("Zo\xef\xbf\xbd\xef\xbf\xbd"), std::string::npos) << out.str();
  fs::remove_all(root);
}

}  // namespace
}  // namespace prowl
