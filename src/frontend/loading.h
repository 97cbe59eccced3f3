#pragma once
// The loading scene's controller: shows a random tip, fills the bar, and
// after 1 s loads the level scene the stored mission calls for: "Jungle"
// for missions 0-5 and 16-20, "Desert" for the others. The stored index is
// read as the levels read it (outside the mission table it is mission 0).

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace prowl {

class Image;
class Text;

class loading : public Component {
  PROWL_COMPONENT(loading, Component)
 public:
  static constexpr double kDelay = 1.0;  // (s of game time) before the level loads
  static constexpr float kBarStep = 0.1f;  // bar fill added each frame while at most 0.9

  Ref<SceneObject> tipsPnl;
  Ref<Image> LoadingBar;
  Ref<Text> tipsTextField;
  std::vector<std::string> Tips;
  int missionCount = 22;  // missions in the levels' mission table
  int questNo = 0;        // the mission index read at start

  // The level scene of a mission index.
  static const char* LevelFor(int mission);

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<loading>& t);

 private:
  Routine LoadLevel();
};

}  // namespace prowl
