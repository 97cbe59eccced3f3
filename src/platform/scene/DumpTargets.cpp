/*
 * Keeps a process-wide table from dump names to the functions that produce their JSON.
 */
#include "platform/scene/DumpTargets.h"

#include <map>

namespace prowl {

namespace {
std::map<std::string, DumpTargets::Provider, std::less<>>& Providers() {
  // Created on first use and never deleted, so static initialisers elsewhere can register in
  // whatever order they run.
  static auto* providers = new std::map<std::string, DumpTargets::Provider, std::less<>>();
  return *providers;
}
}  // namespace

bool DumpTargets::Register(std::string name, Provider provider) {
  Providers()[std::move(name)] = std::move(provider);
  return true;
}

const DumpTargets::Provider* DumpTargets::Find(std::string_view name) {
  auto it = Providers().find(name);
  return it == Providers().end() ? nullptr : &it->second;
}

std::vector<std::string> DumpTargets::Names() {
  // Comes out in alphabetical order, from the map.
  std::vector<std::string> names;
  for (const auto& [name, provider] : Providers()) names.push_back(name);
  return names;
}

}  // namespace prowl
