/*
 * Merges a folder of JSON files into one tree and answers typed lookups by dotted key. Load builds
 * the merged tree aside and swaps it in only when every file was read and combined without a
 * clash. Overrides given as text pass through SetFromText, which insists that the key exists, and
 * then through Set, which writes to the tree. The getters share Find, and fall back to the
 * caller's default when a value is absent or has the wrong type. Since Load replaces the whole
 * tree, overrides have to be applied after it.
 */
#include "platform/scene/Config.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Quoted.h"
#include "platform/core/World.h"
#include "platform/scene/JsonFile.h"

namespace prowl {

namespace {
// Splits "links.rate" into "links" and "rate". Empty parts are refused, so "", "a..b", ".a" and
// "a." all return false; parts may then hold the pieces before the fault.
bool SplitKey(std::string_view key, std::vector<std::string>& parts) {
  parts.clear();
  size_t begin = 0;
  // The <= lets the loop run once more after a trailing dot, where begin equals the size, so the
  // empty last part is noticed.
  while (begin <= key.size()) {
    const size_t dot = std::min(key.find('.', begin), key.size());
    if (dot == begin) return false;
    parts.emplace_back(key.substr(begin, dot - begin));
    begin = dot + 1;
  }
  return true;
}

// Merges `from` (read from `file`) into `into`; `origin` remembers which file
// set each value, so a clash can name both.
bool Merge(Json& into, const Json& from, const std::string& pointer, const std::string& file,
           std::map<std::string, std::string>& origin, std::string& error) {
  for (const auto& [key, value] : from.items()) {
    const std::string at = pointer + "/" + EscapePointerSegment(key);
    auto existing = into.find(key);
    if (existing == into.end()) {
      into[key] = value;
      // A copied subtree is recorded only at its top: if a.json brings in all of "links", origin
      // gets "/links" but not "/links/rate".
      origin[at] = file;
      continue;
    }
    if (existing->is_object() && value.is_object()) {
      if (!Merge(*existing, value, at, file, origin, error)) return false;
      continue;
    }
    std::string other = "another file";
    // The setter may be recorded at the clashing pointer or at an ancestor. Matches are all
    // prefixes of the pointer, and the map sorts shorter prefixes first, so the last match is the
    // closest one. For "/links/more", an entry at "/links/more" wins over one at "/links". The
    // added "/" keeps "/link" from matching "/links".
    for (const auto& [where, source] : origin) {
      if (at == where || at.rfind(where + "/", 0) == 0) other = source;
    }
    error = file + ": " + at + ": already set in " + other;
    return false;
  }
  return true;
}

// Every dotted key of the tree, objects included ("links", "links.rate").
void CollectKeys(const Json& tree, const std::string& prefix, std::vector<std::string>& keys) {
  for (const auto& [key, value] : tree.items()) {
    const std::string dotted = prefix.empty() ? key : prefix + "." + key;
    keys.push_back(dotted);
    if (value.is_object()) CollectKeys(value, dotted, keys);
  }
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Edits (insert, delete, replace; case ignored) that turn a into b.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] has to be saved before it is overwritten, as it is the diagonal neighbour
      // of the next column.
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

void LogWrongType(std::string_view key, const Json& value, const char* wanted) {
  Log("Config ", key, " holds ", value.type_name(), ", not ", wanted, "; using the default");
}
}  // namespace

Config& Config::Of(World& world) {
  if (Config* provided = world.FindService<Config>()) return *provided;
  return world.Provide(std::make_unique<Config>());
}

// Files are merged in name order, so a clash is reported against the later name. An error returns
// before tree_ is touched.
bool Config::Load(const std::filesystem::path& folder, std::string& error) {
  std::error_code ignored;
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(folder, ignored)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
      if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  Json merged = Json::object();
  std::map<std::string, std::string> origin;
  for (const auto& file : files) {
    Json json;
    if (!ReadContentJson(file, json, error)) return false;
    if (!json.is_object()) {
      error = file.string() + ": a configuration file is an object of settings";
      return false;
    }
    if (!Merge(merged, json, "", file.string(), origin, error)) return false;
  }
  tree_ = std::move(merged);
  return true;
}

// A failure leaves the tree unchanged: a blocking value can only lie below objects that were
// already there, because anything below a newly made object is new as well.
bool Config::Set(std::string_view key, Json value, std::string& error) {
  std::vector<std::string> parts;
  if (!SplitKey(key, parts)) {
    error = Quoted(key) + " is not a dotted key (like links.rate)";
    return false;
  }
  Json* at = &tree_;
  std::string walked;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (i > 0) walked += '.';
    walked += parts[i];
    Json& next = (*at)[parts[i]];
    // A missing key was just created as null by operator[], so it and an explicit null both become
    // an object.
    if (next.is_null()) next = Json::object();
    if (!next.is_object()) {
      error = "cannot set " + std::string(key) + ": " + walked + " holds a value, not an object";
      return false;
    }
    at = &next;
  }
  (*at)[parts.back()] = std::move(value);
  return true;
}

bool Config::SetFromText(std::string_view assignment, std::string& error) {
  // Only the first '=' separates, so "a=b=c" gives key "a" and value "b=c".
  const size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) {
    error = Quoted(assignment) + " is not key=value";
    return false;
  }
  const std::string_view key = assignment.substr(0, equals);
  if (!Has(key)) {
    const std::string nearest = NearestKey(key);
    error = "no configuration file has the key " + Quoted(key) +
            (nearest.empty() ? std::string() : " (the nearest is " + nearest + ")");
    return false;
  }
  const std::string text(assignment.substr(equals + 1));
  Json value;
  std::string notJson;
  // Text that does not parse is kept as a string: "1.5" becomes a number, while "1.2.3" stays
  // text.
  if (!ParseContentJson(text, value, notJson)) value = text;
  return Set(key, std::move(value), error);
}

std::string Config::NearestKey(std::string_view key) const {
  std::vector<std::string> keys;
  CollectKeys(tree_, "", keys);
  std::string nearest;
  size_t best = std::numeric_limits<size_t>::max();
  // A key far longer than any real one is near nothing; comparing its start suffices.
  const std::string_view compared = key.substr(0, 2 * kEchoLimit);
  for (const std::string& candidate : keys) {
    const size_t distance = EditDistance(compared, candidate);
    // Strictly less, so the first of several equally near keys is kept.
    if (distance < best) {
      best = distance;
      nearest = candidate;
    }
  }
  return nearest;
}

// The pointer leads into tree_, so it should not be held across Set, Load or Clear. Arrays are not
// indexed: a key that goes on past anything but an object is absent.
const Json* Config::Find(std::string_view key) const {
  std::vector<std::string> parts;
  if (!SplitKey(key, parts)) return nullptr;
  const Json* at = &tree_;
  for (const std::string& part : parts) {
    if (!at->is_object()) return nullptr;
    auto it = at->find(part);
    if (it == at->end()) return nullptr;
    at = &*it;
  }
  return at;
}

std::string Config::GetString(std::string_view key, std::string_view defaultValue) const {
  const Json* value = Find(key);
  if (!value) return std::string(defaultValue);
  if (!value->is_string()) {
    LogWrongType(key, *value, "text");
    return std::string(defaultValue);
  }
  return value->get<std::string>();
}

int Config::GetInt(std::string_view key, int defaultValue) const {
  const Json* value = Find(key);
  if (!value) return defaultValue;
  // A value that is not a number becomes NaN, which is unequal to itself and so fails the
  // whole-number test below. 3.0 is accepted as 3; 3.5 and 3000000000 give the default. The range
  // test has to precede the cast, which is undefined for values an int cannot hold.
  const double number = value->is_number() ? value->get<double>() : std::nan("");
  if (!(number == std::floor(number)) || number < std::numeric_limits<int>::min() ||
      number > std::numeric_limits<int>::max()) {
    LogWrongType(key, *value, "a 32-bit integer");
    return defaultValue;
  }
  return static_cast<int>(number);
}

double Config::GetDouble(std::string_view key, double defaultValue) const {
  const Json* value = Find(key);
  if (!value) return defaultValue;
  if (!value->is_number()) {
    LogWrongType(key, *value, "a number");
    return defaultValue;
  }
  return value->get<double>();
}

float Config::GetFloat(std::string_view key, float defaultValue) const {
  return static_cast<float>(GetDouble(key, defaultValue));
}

bool Config::GetBool(std::string_view key, bool defaultValue) const {
  const Json* value = Find(key);
  if (!value) return defaultValue;
  if (!value->is_boolean()) {
    LogWrongType(key, *value, "true or false");
    return defaultValue;
  }
  return value->get<bool>();
}

}  // namespace prowl
