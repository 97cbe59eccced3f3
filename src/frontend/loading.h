#pragma once
// The loading scene's controller: shows a random tip, fills the bar, and
// after 1 s loads the level scene the stored mission's entry of the mission
// table names. The stored index is read as the levels read it (outside the
// mission table it is mission 0).

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace prowl {

class Image;
class Text;

class loading : public Component {
  PROWL_COMPONENT(loading, Component)
 public:
  static constexpr double kDelay = 1.0;    // (s of game time) before the level loads
  static constexpr float kBarStep = 0.1f;  // bar fill added each frame while at most 0.9

  Ref<SceneObject> tipsPnl;
  Ref<Image> LoadingBar;
  Ref<Text> tipsTextField;
  std::vector<std::string> Tips;
  int questNo = 0;  // the mission index read at start

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<loading>& t);

 private:
  Routine LoadLevel();
};

}  // namespace prowl
