// Content as a modder or a broken download could leave it: a scene, a
// template bundle and the build list, each possibly garbage, loaded through
// the game's own runner (every engine and game component registered) into a
// headless world that then runs one frame.
//
// Input: scene NUL bundle NUL build-list. The scene is scenes/Fuzz.json, the
// bundle templates/Fuzz.json beside the game's own templates; without a build
// list part the game's list plus "Fuzz" is used. The rest of the content
// (meshes, materials, configuration, bindings) is the game's own.

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "FuzzSupport.h"
#include "app/Runner.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;
using prowl::fuzz::Check;

const fs::path kGameContent = fs::path(PROWL_SOURCE_DIR) / "content";

// A content root that links every entry of the game's content except the
// three files the input replaces.
struct FuzzContent {
  prowl::fuzz::ScratchFolder scratch{"content"};
  fs::path root = scratch.Path() / "content";
  fs::path data = scratch.Path() / "data";

  FuzzContent() {
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "templates");
    for (const fs::directory_entry& entry : fs::directory_iterator(kGameContent)) {
      const std::string name = entry.path().filename().string();
      if (name == "scenes.json" || name == "scenes" || name == "templates") continue;
      fs::create_directory_symlink(entry.path(), root / name);
    }
    for (const char* folder : {"scenes", "templates"}) {
      for (const fs::directory_entry& entry : fs::directory_iterator(kGameContent / folder)) {
        fs::create_symlink(entry.path(), root / folder / entry.path().filename());
      }
    }
  }

  void Write(std::string_view scene, std::string_view bundle, std::string_view buildList) const {
    prowl::fuzz::WriteFile(root / "scenes" / "Fuzz.json", scene);
    std::error_code ignored;
    if (bundle.empty()) {
      fs::remove(root / "templates" / "Fuzz.json", ignored);
    } else {
      prowl::fuzz::WriteFile(root / "templates" / "Fuzz.json", bundle);
    }
    prowl::fuzz::WriteFile(root / "scenes.json", buildList);
  }

  // Each input starts from an empty data folder (the run that used it closed its store).
  void ClearData() const {
    std::error_code ignored;
    fs::remove_all(data, ignored);
  }
};

FuzzContent& Content() {
  static FuzzContent content;
  return content;
}
std::string gameBuildList;

std::string GameBuildListWithFuzz() {
  std::ifstream in(kGameContent / "scenes.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string list = text.str();
  const size_t open = list.find('[');
  Check(open != std::string::npos, "the game's scenes.json has no list");
  list.insert(open + 1, "\"Fuzz\",");
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prowl::LogSettings::SetQuiet(true);
  Content();
  gameBuildList = GameBuildListWithFuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = prowl::fuzz::SplitParts(data, size, 3);
  const bool listGiven = size > 0 && std::count(data, data + size, '\0') >= 2;
  Content().Write(parts[0], parts[1], listGiven ? parts[2] : std::string_view(gameBuildList));
  Content().ClearData();

  prowl::RunOptions options;
  options.headless = true;
  options.frames = 1;
  options.scene = "Fuzz";
  options.contentDir = Content().root;
  options.dataDir = Content().data;
  std::ostringstream out;
  std::ostringstream err;
  int status = 0;
  {
    prowl::Runner runner(options, out, err);
    status = runner.Run();
  }
  // Broken content is a content error with a message, never anything else.
  Check(status == prowl::Runner::kOk || status == prowl::Runner::kContentError, "unexpected exit status", err.str());
  Check(status == prowl::Runner::kOk || err.str().rfind("prowl: ", 0) == 0, "content error without a message");
  Content().ClearData();
  return 0;
}
