/*
 * Checks how the asset registry finds, builds, caches and refuses assets, using a small asset kind
 * registered here. The fixture writes JSON files into the folder of that kind, and a registry
 * opened on the root loads them by name. Failed loads return null and leave the reason in the
 * error string.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/scene/AssetRegistry.h"
#include "support/TempFolder.h"

namespace prowl {
namespace {

class Note : public Asset {
 public:
  // Load<Note> takes its kind from this constant, which also appears in messages such as no
  // test-note named "missing".
  static constexpr const char* kKind = "test-note";
  std::string text;
};

// Registration runs as the initialiser of this constant, before the tests start. Nothing reads the
// value, hence the attribute. The loader reports failure by filling in the error and returning
// null.
[[maybe_unused]] const bool kNoteKind = AssetRegistry::RegisterKind(
    Note::kKind, "notes", [](const AssetSource& source, std::string& error) -> std::shared_ptr<Asset> {
      if (!source.definition.contains("text")) {
        error = "needs \"text\"";
        return nullptr;
      }
      auto note = std::make_shared<Note>();
      note->text = source.definition["text"].get<std::string>();
      return note;
    });

class Assets : public ::testing::Test {
 protected:
  void SetUp() override {
    root = tempFolder.Path();
    std::filesystem::create_directories(root / "notes");
  }
  // The notes folder must exist first, as the stream does not create it.
  void Write(const std::string& file, const std::string& text) { std::ofstream(root / "notes" / file) << text; }
  TempFolder tempFolder{"prowl-assets"};
  std::filesystem::path root;
};

TEST_F(Assets, LoadsOnFirstUseFromSingleAndBundleFilesAndCaches) {
  Write("hello.json", R"({"text": "hi" /* comments allowed */})");
  Write("bundle.json", R"({"assets": {"a": {"text": "A"}, "b": {"text": "B"}}})");
  AssetRegistry registry(root);
  std::string error;
  auto hello = registry.Load<Note>("hello", error);
  ASSERT_TRUE(hello) << error;
  EXPECT_EQ(hello->text, "hi");
  EXPECT_EQ(hello->Name(), "hello");
  EXPECT_EQ(registry.Load<Note>("b", error)->text, "B");
  // Comparing shared pointers compares addresses, so the second load must return the very same
  // object.
  EXPECT_EQ(registry.Load<Note>("hello", error), hello);
  // Names come sorted and include "a", which has not been loaded. A bundle contributes its keys,
  // not its file name.
  EXPECT_EQ(registry.Names(Note::kKind), (std::vector<std::string>{"a", "b", "hello"}));
}

TEST_F(Assets, ErrorsNameTheFileAndTheReason) {
  Write("broken.json", R"({"text": )");
  AssetRegistry broken(root);
  std::string error;
  EXPECT_FALSE(broken.Load<Note>("broken", error));
  EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;

  // The malformed file is removed and a new registry opened, so the next checks meet just the file
  // that parses but lacks its text.
  std::filesystem::remove(root / "notes" / "broken.json");
  Write("empty.json", R"({"nope": 1})");
  AssetRegistry registry(root);
  EXPECT_FALSE(registry.Load<Note>("empty", error));
  EXPECT_NE(error.find("needs \"text\""), std::string::npos) << error;
  EXPECT_FALSE(registry.Load<Note>("missing", error));
  EXPECT_NE(error.find("no test-note named \"missing\""), std::string::npos) << error;
  EXPECT_FALSE(registry.Load("no-such-kind", "x", error));
  EXPECT_NE(error.find("unknown asset kind"), std::string::npos);
}

TEST_F(Assets, DuplicateNamesAcrossFilesAreRefused) {
  Write("a.json", R"({"assets": {"same": {"text": "1"}}})");
  // A single file is named after its file name, so this one clashes with the bundle's "same" key.
  Write("same.json", R"({"text": "2"})");
  AssetRegistry registry(root);
  std::string error;
  EXPECT_FALSE(registry.Load<Note>("same", error));
  EXPECT_NE(error.find("defined twice"), std::string::npos) << error;
}

}  // namespace
}  // namespace prowl
