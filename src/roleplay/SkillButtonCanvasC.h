#pragma once
// One button of the skill tree: shows its entry's icon (the locked picture
// while the entry is locked) and, on pointer enter and leave (bound in
// content), a tooltip with the skill's name and three description lines
// that follows the pointer 7 units to its right.

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace prowl {

class Image;
class SkillTreeCanvasC;
class Text;

class SkillButtonCanvasC : public Component {
  PROWL_COMPONENT(SkillButtonCanvasC, Component)
 public:
  static constexpr float kTooltipOffset = 7.f;  // (canvas units) right of the pointer

  int buttonId = 0;  // the tree entry
  Ref<Image> iconImageObj;
  AssetRef<Sprite> icon, iconLocked;
  std::string skillName, description, description2, description3;
  Ref<SkillTreeCanvasC> skillTree;  // the tree above the button when not set
  Ref<SceneObject> tooltip;         // a panel anchored at the canvas's top left
  Ref<Image> tooltipIcon;
  Ref<Text> tooltipName, tooltipText1, tooltipText2, tooltipText3;

  void UpdateIcon();
  void ShowSkillTooltip();
  void HideTooltip();

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<SkillButtonCanvasC>& t);

 private:
  SkillTreeCanvasC* Tree();
};

}  // namespace prowl
