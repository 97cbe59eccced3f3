// A preferences store file made of arbitrary bytes (a torn copy, a disk
// error, another program's database under our name). Opening it never
// fails the game: it is read, or moved aside for a fresh store, or the store
// falls back to memory. Whatever it opened, reads give values of their own
// type, writes that report success survive closing and opening again, and
// every value read before is still there afterwards.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;
using prowl::fuzz::Check;

prowl::fuzz::ScratchFolder& Scratch() {
  static prowl::fuzz::ScratchFolder scratch("prefs");
  return scratch;
}

// Reads every key with each getter, as game code may do with a key of
// another type.
void ReadEveryKey(const prowl::Prefs& prefs, const nlohmann::json& dump) {
  for (const auto& [key, entry] : dump.items()) {
    Check(prefs.HasKey(key), "a dumped key that HasKey denies", key);
    prefs.GetInt(key, 1);
    prefs.GetFloat(key, 1.f);
    prefs.GetString(key, "default");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prowl::LogSettings::SetQuiet(true);
  Scratch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path folder = Scratch().Path() / "store";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  prowl::fuzz::WriteFile(folder / prowl::Prefs::kFileName, std::string_view(reinterpret_cast<const char*>(data), size));

  nlohmann::json expected;
  bool onDisk = false;
  {
    prowl::Prefs prefs(folder);
    onDisk = !prefs.InMemory();
    ReadEveryKey(prefs, prefs.Dump());
    const bool wroteInt = prefs.SetInt("fuzz.int", static_cast<std::int32_t>(size));
    const bool wroteText = prefs.SetString("fuzz.text", "written");
    {
      prowl::Prefs::Batch batch(prefs);
      prefs.SetFloat("fuzz.float", 0.5f);
      prefs.DeleteKey("fuzz.text");
      batch.Commit();
    }
    if (onDisk) Check(wroteInt && wroteText, "a store on disk refused a plain write");
    expected = prefs.Dump();
    ReadEveryKey(prefs, expected);
  }
  if (onDisk) {
    prowl::Prefs again(folder);
    Check(!again.InMemory(), "a store we wrote could not be opened again");
    // Stored text need not be UTF-8 (the file is outside input): shown with replacements.
    const auto text = [](const nlohmann::json& dump) {
      return dump.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    Check(text(again.Dump()) == text(expected), "the store lost or changed values across closing", text(again.Dump()));
  }
  return 0;
}
