#pragma once
// Development-log lines a world writes the first time only: content gaps
// that would otherwise repeat with every carrier spawned from one template
// or every frame a part is missing. Each world remembers its own lines, so a
// second world (another test, another run) reports its gaps again.
//   LogOnce(GetWorld(), Object().Path() + ": no pop-up template; its hits are not shown");

#include <set>
#include <string>

#include "platform/core/EngineSystem.h"

namespace prowl {

class OnceLog : public EngineSystem {
 public:
  explicit OnceLog(World&) {}
  static OnceLog& Of(World& world);
  void OnPhase(FramePhase, World&) override {}

  // Logs the line unless this world logged it before.
  void Write(const std::string& line);

 private:
  std::set<std::string> written_;
};

inline void LogOnce(World& world, const std::string& line) { OnceLog::Of(world).Write(line); }

}  // namespace prowl
