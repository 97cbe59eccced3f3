/*
 * Interns names as integers in order of first use, so an id holds only within one run and must not
 * be stored.
 */
#include "platform/core/Message.h"

#include <deque>
#include <unordered_map>

namespace prowl {

namespace {
// Name returns references into `names`; a deque keeps them valid while it grows at the end.
struct NameTable {
  std::unordered_map<std::string, uint32_t> ids;
  std::deque<std::string> names{""};  // id 0 is no name
};
NameTable& Names() {
  static auto* table = new NameTable();
  return *table;
}
}  // namespace

uint32_t MessageNames::Id(std::string_view name) {
  NameTable& table = Names();
  auto it = table.ids.find(std::string(name));
  if (it != table.ids.end()) return it->second;
  const auto id = static_cast<uint32_t>(table.names.size());
  table.names.emplace_back(name);
  table.ids.emplace(std::string(name), id);
  return id;
}

const std::string& MessageNames::Name(uint32_t id) {
  NameTable& table = Names();
  return id < table.names.size() ? table.names[id] : table.names[0];
}

const char* MessageArgTypeName(const MessageArg& arg) {
  // Indexed by variant alternative, so the order must match MessageArg.
  static const char* kNames[] = {"no argument", "bool", "int", "float", "string", "vec3", "object"};
  return kNames[arg.index()];
}

}  // namespace prowl
