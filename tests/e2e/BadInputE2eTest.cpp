// Bad content, bad command lines and bad input timelines, played against the
// executable: each ends with its exit status and a one-line reason, never a
// crash, a hang or a silent run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "RunProcess.h"
#include "support/TempFolder.h"

namespace prowl::e2e {
namespace {

namespace fs = std::filesystem;

// Nested {"children": [...]} objects, `depth` levels of them.
std::string DeepScene(int depth) {
  // Each round opens an object and an array, and the second loop closes them in matching number.
  // The text is therefore well-formed JSON whose one fault is its depth: 100000 rounds nest about
  // 200000 levels against a limit of 128.
  std::string objects;
  for (int i = 0; i < depth; ++i) objects += R"({"name": "A", "children": [)";
  for (int i = 0; i < depth; ++i) objects += "]}";
  return R"({"objects": [)" + objects + "]}";
}

// Templates T0 → T1 → ... each holding an instance of the next.
std::vector<std::pair<std::string, std::optional<std::string>>> TemplateChain(int length) {
  // TemplateChain(40) gives 42 files: T0 to T39 each naming the next, an empty T40, and a Mini
  // scene that instances T0.
  std::vector<std::pair<std::string, std::optional<std::string>>> files;
  for (int i = 0; i < length; ++i) {
    // The raw literal ends right after the T so that the number can be inserted, and a second one
    // closes the quote and the brackets. For i = 0 the child reads {"template": "T1"}.
    files.push_back({"templates/T" + std::to_string(i) + ".json",
                     R"({"children": [{"template": "T)" + std::to_string(i + 1) + R"("}]})"});
  }
  // The chain needs a real last template, or a missing file could be reported in place of the
  // depth.
  files.push_back({"templates/T" + std::to_string(length) + ".json", "{}"});
  files.push_back({"scenes/Mini.json", R"({"objects": [{"template": "T0"}]})"});
  return files;
}

// The run's reason is the last line of stderr (the development log comes
// before it): "prowl: ...", short, holding the parts in order.
void ExpectReason(const ProcessResult& result, const std::vector<std::string>& parts) {
  const size_t start = result.err.rfind("prowl: ");
  // An ASSERT in a helper leaves just this function. The calling loop goes on to its next case,
  // with the failure recorded.
  ASSERT_NE(start, std::string::npos) << result.err.substr(0, 2000);
  ASSERT_TRUE(start == 0 || result.err[start - 1] == '\n') << result.err.substr(0, 2000);
  const std::string reason = result.err.substr(start);
  // The first newline has to be the last character, so a reason of two lines fails, and so does
  // one without a closing newline.
  EXPECT_EQ(reason.find('\n'), reason.size() - 1) << "one line: " << reason.substr(0, 2000);
  // Counted in bytes. This catches a message that echoes a 20 MB token or a word of 100000
  // characters in full.
  EXPECT_LT(reason.size(), 600u) << reason.substr(0, 2000);
  size_t at = 0;
  for (const std::string& part : parts) {
    // The search resumes where the last part was found, which enforces the order. After a miss, at
    // is npos and the later parts are reported as missing too.
    at = reason.find(part, at);
    EXPECT_NE(at, std::string::npos) << part << " in: " << reason.substr(0, 2000);
  }
  EXPECT_EQ(result.out, "") << "nothing half-done reaches stdout";
}

struct ContentCase {
  const char* name;
  // Files of the test content replaced (a text) or removed (none).
  std::vector<std::pair<std::string, std::optional<std::string>>> files;
  std::vector<std::string> args;
  int status;
  std::vector<std::string> message;  // parts of stderr, in order
};

// Works on a copy, because the cases overwrite and delete files that the other tests read from the
// shared content folder.
class BadContent : public ::testing::Test {
 protected:
  // A copy of the test content with the case's files changed.
  fs::path Content(const ContentCase& broken) {
    const fs::path root = tempFolder / "content";
    // Without an overwrite option, fs::copy fails on files that already exist. The test therefore
    // deletes the copy at the end of each round.
    fs::copy(PROWL_E2E_CONTENT, root, fs::copy_options::recursive);
    for (const auto& [file, text] : broken.files) {
      // No text means the file is removed, while an empty text would still write an empty file.
      // Entries apply in order: the folder case first removes input/bindings.json and then creates
      // a folder of that name for its file x.
      if (!text) {
        fs::remove(root / file);
        continue;
      }
      fs::create_directories((root / file).parent_path());
      // The temporary stream is closed at the end of this statement, so the text is on disk before
      // the executable starts.
      std::ofstream(root / file) << *text;
    }
    return root;
  }
  TempFolder tempFolder{"prowl-bad-content"};
};

TEST_F(BadContent, EveryBrokenFileIsAContentErrorNamingTheFileAndReason) {
  // Well-formed as a JSON number, but beyond the largest double of about 1.8e308, so reading fails
  // on the value and not on the syntax.
  const std::string huge = "1e400";
  // Content faults end with status 3, even when they appear during the run, as with the unlisted
  // scene in the last case. In the chain of 40, T0 to T31 are the 32 templates allowed, so the
  // error names T31, whose child T32 would be the 33rd.
  const ContentCase cases[] = {
      {"number too large in a scene",
       {{"scenes/Mini.json", R"({"objects": [{"name": "A", "position": [0, )" + huge + ", 0]}]}"}},
       {},
       3,
       {"scenes/Mini.json: unreadable JSON at line 1, column 4", "number overflow parsing '1e400'"}},
      {"number too large in a template",
       {{"templates/Crate.json", R"({"tag": )" + huge + "}"}},
       {"--scene", "Second"},
       3,
       {"templates/Crate.json: unreadable JSON at line 1"}},
      {"number too large in the build list",
       {{"scenes.json", R"({"scenes": ["Mini"], "x": )" + huge + "}"}},
       {},
       3,
       {"scenes.json: unreadable JSON at line 1, column 3"}},
      {"number too large in configuration",
       {{"config/e2e.json", R"({"runner": {"demoSeconds": )" + huge + "}}"}},
       {},
       3,
       {"config/e2e.json: unreadable JSON"}},
      {"number too large in the bindings",
       {{"input/bindings.json", R"({"buttons": {"Jump": {"keys": [)" + huge + "]}}}"}},
       {},
       3,
       {"input/bindings.json: unreadable JSON"}},
      {"nesting too deep",
       {{"scenes/Mini.json", DeepScene(100000)}},
       {},
       3,
       {"scenes/Mini.json: JSON nested deeper than 128 levels at line 1, column "}},
      {"a 20 MB token",
       {{"scenes/Mini.json", "{\"objects\": \"" + std::string(20'000'000, 'x')}},
       {},
       3,
       {"scenes/Mini.json: malformed JSON at line 1, column ", "last read: '\"xxx", "xxx…'"}},
      {"missing bindings",
       {{"input/bindings.json", std::nullopt}},
       {},
       3,
       {"input/bindings.json: the input bindings are missing"}},
      {"bindings that are a folder",
       {{"input/bindings.json", std::nullopt}, {"input/bindings.json/x", "{}"}},
       {},
       3,
       {"bindings.json: is a folder, not a JSON file"}},
      {"listed scene without a file",
       {{"scenes/Second.json", std::nullopt}},
       {},
       3,
       {"scenes.json: /scenes/1: \"Second\" has no scene file (scenes/Second.json)"}},
      {"template instancing itself",
       {{"templates/Crate.json", R"({"children": [{"template": "Crate"}]})"}},
       {"--scene", "Second"},
       3,
       {"templates/Crate.json: /children/0/template: template \"Crate\" reaches itself", "(Crate → Crate)"}},
      {"template scattering itself",
       {{"templates/Crate.json",
         R"({"components": [{"type": "PropScatter", "fields": {"prefab": {"template": "Crate"}, "count": 3}}]})"}},
       {"--scene", "Second"},
       3,
       {"templates/Crate.json: /components/0/fields/prefab: template \"Crate\" reaches itself", "(Crate → Crate)"}},
      {"templates reaching each other through a field",
       {{"templates/Crate.json", R"({"children": [{"template": "Lid"}]})"},
        {"templates/Lid.json",
         R"({"components": [{"type": "PropScatter", "fields": {"prefab": {"template": "Crate"}}}]})"}},
       {"--scene", "Second"},
       3,
       {"templates/Lid.json: /components/0/fields/prefab", "(Crate → Lid → Crate)"}},
      {"instancing nested too deep",
       TemplateChain(40),
       {},
       3,
       {"templates/T31.json: /children/0/template: templates nested more than 32 deep (T0 → T1 → "}},
      {"too many props",
       {{"scenes/Mini.json",
         R"({"objects": [{"name": "Trees", "components": [{"type": "PropScatter", "fields": {"count": 2000000}}]}]})"}},
       {},
       3,
       {"scenes/Mini.json: /objects/0/components/0/fields/count: count 2000000 is outside 0 to 10000"}},
      {"a load during the run of an unlisted scene",
       {{"scenes/Mini.json",
         R"({"objects": [{"name": "Game", "components": [{"type": "Scorer", "fields": {"next": "Nowhere"}}]}]})"}},
       {"--frames", "3", "--call", "Game/Scorer.Leave"},
       3,
       {"scenes.json: no scene named \"Nowhere\" in the build list"}},
  };
  for (const ContentCase& broken : cases) {
    SCOPED_TRACE(broken.name);
    std::vector<std::string> args{"--headless", "--content", Content(broken).string(), "--data-dir",
                                  (tempFolder / "data").string()};
    // The case's own arguments follow the common ones, for example to start in the scene Second.
    args.insert(args.end(), broken.args.begin(), broken.args.end());
    const ProcessResult result = RunProcess(PROWL_E2E_BINARY, args);
    EXPECT_EQ(result.status, broken.status) << result.err.substr(0, 2000);
    ExpectReason(result, broken.message);
    // Clears the way for the next copy, and keeps one case's broken files out of the next.
    fs::remove_all(tempFolder / "content");
  }
}

struct LineCase {
  // "FILE" stands for that same path, used where a folder is expected, and "FOLDER" for the
  // temporary folder, used where a file is expected.
  std::vector<std::string> args;  // "TIMELINE" stands for the case's timeline file
  // Null does not leave the file out: it is then written with a single line whose key name has
  // 100000 characters.
  const char* timeline;           // its text, or null
  int status;
  std::vector<std::string> message;
};

// These cases leave the content unchanged, so they read the shared folder directly and need no
// copy. Refused arguments and timeline lines end with status 2, unlike the 3 of broken content.
TEST(BadCommandLines, EveryBadArgumentOrTimelineLineIsRefusedWithItsReason) {
  const TempFolder temp("prowl-bad-lines");
  const std::string longWord(100000, '9');
  // Times turn into frames at the default step of 1/60 s, counted from 1: 5 s is 300 steps, hence
  // frame 301 in the case with 10 frames. Cases that need a line at 0.02 s or a call to be reached
  // pass --frames 3, since a call is due in frame 2 and the default run has 1 frame.
  const LineCase cases[] = {
      // Run lengths: counted without overflow, at most 10^9 frames.
      {{"--seconds", "1e18"}, nullptr, 2, {"--seconds 1e+18 at --dt 0.0166667 is more than 1000000000 frames"}},
      {{"--seconds", "1e300"}, nullptr, 2, {"is more than 1000000000 frames"}},
      {{"--seconds", "1e15"}, nullptr, 2, {"is more than 1000000000 frames"}},
      {{"--dt", "1e-30", "--seconds", "1"}, nullptr, 2, {"--seconds 1 at --dt 1e-30 is more than"}},
      {{"--frames", "1000000001"}, nullptr, 2, {"--frames takes a whole number of frames from 0 to 1000000000"}},
      // Configuration keys that no file has.
      {{"--set", "runner.startscene=Mini"},
       nullptr,
       2,
       {"--set: no configuration file has the key \"runner.startscene\" (the nearest is runner.startScene)"}},
      {{"--set", "runnr.startScene=Mini"}, nullptr, 2, {"(the nearest is runner.startScene)"}},
      // Timelines: every error names the file and line.
      {{"--input", "FOLDER"}, nullptr, 2, {"--input: ", "is a folder, not an input timeline"}},
      {{"--input", "TIMELINE"},
       "0 button Jump tap\n0 axis Nope 1\n",
       2,
       {"--input: ", "run.timeline:2: no axis \"Nope\" in ", "input/bindings.json"}},
      {{"--input", "TIMELINE"}, "0 button Nope down\n", 2, {"run.timeline:1: no button \"Nope\""}},
      {{"--input", "TIMELINE"}, "0 type \"a\\qb\"\n", 2, {"run.timeline:1: unknown escape \"\\q\""}},
      {{"--frames", "3", "--input", "TIMELINE"},
       "0.02 widget Nope/Nothing\n",
       2,
       {"run.timeline:1: widget Nope/Nothing: no active object there"}},
      {{"--frames", "3", "--input", "TIMELINE"},
       "0.02 call Nope/X.Y\n",
       2,
       {"run.timeline:1: call Nope/X.Y: no object Nope"}},
      {{"--frames", "10", "--input", "TIMELINE"},
       "0 button Jump down\n5 button Jump up\n",
       2,
       {"run.timeline:2: this line is due in frame 301, but the run has 10 frames"}},
      // Echoed input is cut short.
      {{"--frames", longWord}, nullptr, 2, {"got \"" + std::string(100, '9') + "…\""}},
      {{"--input", "TIMELINE"}, nullptr, 2, {"run.timeline:1: unknown key \"" + std::string(100, 'x') + "…\""}},
      // Calls: the missing part named first; arguments that do not fit.
      {{"--call", "Nope/Comp.Method"}, nullptr, 2, {"call Nope/Comp.Method: no object Nope"}},
      {{"--call", "Game/Nope.Method"}, nullptr, 2, {"call Game/Nope.Method: Game has no component Nope"}},
      {{"--call", "Game/Scorer.Save"},
       nullptr,
       2,
       {"call Game/Scorer.Save is due in frame 2, but the run has 1 frames"}},
      {{"--frames", "3", "--call", "Game/Scorer.Save=3"}, nullptr, 2, {"Game: Save takes no argument, was given 3"}},
      {{"--frames", "3", "--call", "Game/SceneObject.SetActive=2"},
       nullptr,
       2,
       {"SceneObject.SetActive takes true or false, got 2"}},
      {{"--content", "FILE"}, nullptr, 2, {"--content: ", "run.timeline is a file, not a folder"}},
  };
  const std::string timelineFile = (temp / "run.timeline").string();
  for (const LineCase& line : cases) {
    std::vector<std::string> args{"--headless", "--content", PROWL_E2E_CONTENT, "--data-dir", (temp / "data").string()};
    for (const std::string& arg : line.args) {
      if (arg == "TIMELINE" || arg == "FILE") args.push_back(timelineFile);
      else if (arg == "FOLDER") args.push_back(temp.Path().string());
      else args.push_back(arg);
    }
    // The case brings its own --content, so the common pair at positions 1 and 2 is taken out and
    // the option appears once.
    if (line.args.front() == "--content") args.erase(args.begin() + 1, args.begin() + 3);
    // Opening the stream truncates the file, so nothing of the previous case's timeline remains.
    // It is written for each case, including those that do not name it.
    std::ofstream(timelineFile) << (line.timeline ? std::string(line.timeline)
                                                  : "0 key " + std::string(100000, 'x') + " down\n");
    // The last argument can be the word of 100000 digits, so the trace shows its first 100
    // characters.
    SCOPED_TRACE(args.back().substr(0, 100));
    const ProcessResult result = RunProcess(PROWL_E2E_BINARY, args);
    EXPECT_EQ(result.status, line.status) << result.err.substr(0, 2000);
    ExpectReason(result, line.message);
  }
}

}  // namespace
}  // namespace prowl::e2e
