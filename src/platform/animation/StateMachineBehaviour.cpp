/*
 * Keeps a program-wide table of behaviour types by name, and copies a behaviour by creating a
 * fresh one and transferring the fields its type lists.
 */
#include "platform/animation/StateMachineBehaviour.h"

#include <map>

namespace prowl {

namespace {
std::map<std::string, BehaviourType, std::less<>>& Types() {
  // Created on first use and never destroyed, so static initialisers can register types in
  // whatever order they run.
  static auto* types = new std::map<std::string, BehaviourType, std::less<>>();
  return *types;
}
}  // namespace

std::unique_ptr<StateMachineBehaviour> BehaviourType::Copy(StateMachineBehaviour& prototype) const {
  std::unique_ptr<StateMachineBehaviour> made = create();
  CopyFields(*fields, self(*made), self(prototype));
  return made;
}

bool RegisterBehaviourType(BehaviourType type) {
  std::string name = type.name;
  Types()[std::move(name)] = std::move(type);
  return true;
}

const BehaviourType* FindBehaviourType(std::string_view name) {
  auto found = Types().find(name);
  return found == Types().end() ? nullptr : &found->second;
}

}  // namespace prowl
