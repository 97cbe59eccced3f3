#pragma once
// Configuration: every content/config/*.json merged into one tree (addresses,
// the package id, link targets, the behaviour of the SDK stand-ins), read
// with dotted keys:
//
//   Config::Of(world).GetString("links.rate", "");
//   Config::Of(world).GetFloat("ads.admob.fillRate", 1.f);
//
// Files merge object by object; a value set by two files is an error naming
// both. `prowl --set key=value` overrides any value (or adds one) after the
// files are read; a key that no file has is refused, naming the nearest key
// that exists (a typing slip would otherwise be ignored silently). A value of
// another type than the getter asks for reads as the default, with a log line.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/TypeRegistry.h"

namespace prowl {

class World;

class Config {
 public:
  // The configuration of a world: the one the executable read and provided
  // (world.Provide(config)); a world given none has an empty one of its own.
  static Config& Of(World& world);

  // Reads every *.json in the folder (in name order) in place of the current
  // tree. A missing folder gives an empty tree. False with the error (file,
  // JSON pointer, reason), the current tree left as it was.
  bool Load(const std::filesystem::path& folder, std::string& error);
  void Clear() { tree_ = Json::object(); }

  // "a.b.c" = value; objects on the way are made. False when a part of the
  // way holds a value that is not an object, or the key has an empty part.
  bool Set(std::string_view key, Json value, std::string& error);
  // "a.b.c=value" for a key the tree has: the value is read as JSON when it
  // is valid JSON (3, 0.5, true, "text", [1, 2]) and taken as plain text
  // otherwise.
  bool SetFromText(std::string_view assignment, std::string& error);
  // The key of the tree (objects and values) closest to `key` in spelling;
  // empty for an empty tree.
  std::string NearestKey(std::string_view key) const;

  // Null when absent.
  const Json* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  double GetDouble(std::string_view key, double defaultValue = 0.0) const;
  bool GetBool(std::string_view key, bool defaultValue = false) const;
  const Json& Tree() const { return tree_; }

 private:
  Json tree_ = Json::object();
};

}  // namespace prowl
