/*
 * Translates between key names and key codes, and uses that translation to load and save keys as
 * JSON strings. Both directions share two tables, one of single named keys and one of numbered
 * runs, so a key added to either can be both parsed and named. Letters are in neither table and
 * are computed from their distance to A. The codec adds the name "None" on top, which the plain
 * parser rejects.
 */
#include "platform/input/KeyCode.h"

namespace prowl {

namespace {
struct NamedKey {
  const char* name;
  KeyCode key;
};

constexpr NamedKey kNamedKeys[] = {
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Comma", KeyCode::Comma},
    {"Minus", KeyCode::Minus},
    {"Period", KeyCode::Period},
    {"Slash", KeyCode::Slash},
    {"Semicolon", KeyCode::Semicolon},
    {"Equals", KeyCode::Equals},
    {"LeftBracket", KeyCode::LeftBracket},
    {"Backslash", KeyCode::Backslash},
    {"RightBracket", KeyCode::RightBracket},
    {"BackQuote", KeyCode::BackQuote},
    {"Delete", KeyCode::Delete},
    {"KeypadPeriod", KeyCode::KeypadPeriod},
    {"KeypadDivide", KeyCode::KeypadDivide},
    {"KeypadMultiply", KeyCode::KeypadMultiply},
    {"KeypadMinus", KeyCode::KeypadMinus},
    {"KeypadPlus", KeyCode::KeypadPlus},
    {"KeypadEnter", KeyCode::KeypadEnter},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"Insert", KeyCode::Insert},
    {"Home", KeyCode::Home},
    {"End", KeyCode::End},
    {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},
    {"CapsLock", KeyCode::CapsLock},
    {"RightShift", KeyCode::RightShift},
    {"LeftShift", KeyCode::LeftShift},
    {"RightControl", KeyCode::RightControl},
    {"LeftControl", KeyCode::LeftControl},
    {"RightAlt", KeyCode::RightAlt},
    {"LeftAlt", KeyCode::LeftAlt},
    {"Mouse0", KeyCode::Mouse0},
    {"Mouse1", KeyCode::Mouse1},
    {"Mouse2", KeyCode::Mouse2},
};

int Code(KeyCode key) { return static_cast<int>(key); }

// Runs of consecutive codes named by a prefix and an index.
struct KeyRun {
  const char* prefix;
  KeyCode first;
  int count;
  // Number in the name of the run's first key: 0 for Alpha0, but 1 for F1.
  int firstIndex;
};
constexpr KeyRun kRuns[] = {
    {"Alpha", KeyCode::Alpha0, 10, 0},
    {"Keypad", KeyCode::Keypad0, 10, 0},
    {"F", KeyCode::F1, 12, 1},
};
}  // namespace

// Tries single characters, then exact names, then numbered runs. "F" is therefore the letter,
// while "F1" reaches the run table.
std::optional<KeyCode> ParseKeyCode(std::string_view name) {
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(Code(KeyCode::A) + (c - 'A'));
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(Code(KeyCode::A) + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(Code(KeyCode::Alpha0) + (c - '0'));
  }
  // Exact names go before the runs: "KeypadPlus" would otherwise match the prefix "Keypad" and be
  // rejected at the "P".
  for (const NamedKey& named : kNamedKeys) {
    if (name == named.name) return named.key;
  }
  for (const KeyRun& run : kRuns) {
    const std::string_view prefix(run.prefix);
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
    int index = 0;
    for (char c : name.substr(prefix.size())) {
      if (c < '0' || c > '9') return std::nullopt;
      index = index * 10 + (c - '0');
      // Stops long digit strings before index can overflow.
      if (index > 100) return std::nullopt;
    }
    // "F12" gives offset 12 - 1 = 11 and code 282 + 11 = 293; "F0" gives -1 and is unknown.
    const int offset = index - run.firstIndex;
    if (offset >= 0 && offset < run.count) return static_cast<KeyCode>(Code(run.first) + offset);
  }
  return std::nullopt;
}

// Yields the canonical name, so "1" parses to Alpha1 but is written back as "Alpha1".
std::string KeyCodeName(KeyCode key) {
  const int code = Code(key);
  if (code >= Code(KeyCode::A) && code <= Code(KeyCode::Z)) {
    return std::string(1, static_cast<char>('A' + (code - Code(KeyCode::A))));
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) return named.name;
  }
  for (const KeyRun& run : kRuns) {
    const int offset = code - Code(run.first);
    if (offset >= 0 && offset < run.count) return run.prefix + std::to_string(run.firstIndex + offset);
  }
  // A code in no table, such as 300, becomes "Key300", which ParseKeyCode does not accept.
  return "Key" + std::to_string(code);
}

// Relies on the three mouse codes being consecutive, 323 to 325.
bool IsMouseKey(KeyCode key) { return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2; }

bool ValueCodec<KeyCode>::Read(KeyCode& value, const Json& json, ReadContext& context) {
  if (!json.is_string()) return context.Fail("expected a key name such as \"E\"");
  const std::string name = json.get<std::string>();
  // Handled here because ParseKeyCode has no entry for None; value is assigned only once a name
  // has been recognised.
  if (name == "None") {
    value = KeyCode::None;
    return true;
  }
  const auto key = ParseKeyCode(name);
  if (!key) return context.Fail("unknown key \"" + name + "\"");
  value = *key;
  return true;
}

// Without the special case None would be written as "Key0", which Read could not load.
Json ValueCodec<KeyCode>::Write(const KeyCode& value) {
  return value == KeyCode::None ? std::string("None") : KeyCodeName(value);
}

}  // namespace prowl
