/*
 * Keeps one tree button's picture in step with its entry and fills a tooltip for it. The icon is
 * not polled: UpdateIcon reads the entry's locked flag from the tree, and the tree calls it on the
 * buttons below itself after a refresh. The tooltip is driven by outside calls instead: showing
 * copies this button's picture and texts into the tooltip's widgets, and Update then moves the
 * panel each frame for as long as it is active.
 */
#include "roleplay/SkillButtonCanvasC.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "roleplay/SkillTreeCanvasC.h"

namespace prowl {

namespace {

void SetText(const Ref<Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

// The tree may refresh the buttons before their own Start, so the lookup
// happens wherever the tree is first needed.
SkillTreeCanvasC* SkillButtonCanvasC::Tree() {
  // A tree set in content wins; otherwise the parent found here is kept, so later calls skip the
  // search.
  if (!skillTree) {
    skillTree = Ref<SkillTreeCanvasC>(Object().GetComponentInParent<SkillTreeCanvasC>());
  }
  return skillTree.Get();
}

void SkillButtonCanvasC::Start() { Tree(); }

void SkillButtonCanvasC::Update() {
  // The test is on the panel's own active flag, so a hidden tooltip costs no pointer work.
  if (!tooltip || !tooltip->ActiveSelf()) return;
  if (RectTransform* place = tooltip->GetComponent<RectTransform>()) {
    place->position = Input::PointerInCanvas() + Vec2(kTooltipOffset, 0.f);
  }
}

void SkillButtonCanvasC::UpdateIcon() {
  const SkillTreeCanvasC* tree = Tree();
  if (!tree || !iconImageObj) return;
  // Valid ids run from 0 to size - 1: with five entries, 4 passes and 5 is logged.
  if (buttonId < 0 || static_cast<size_t>(buttonId) >= tree->skillSlots.size()) {
    Log(Object().Path(), ": tree entry ", buttonId, " is outside the tree (", tree->skillSlots.size(),
        " entries); the icon is left alone");
    return;
  }
  // White at full alpha leaves the sprite untinted, whatever colour the image had before.
  iconImageObj->color = Color(1.f, 1.f, 1.f, 1.f);
  iconImageObj->sprite = tree->skillSlots[static_cast<size_t>(buttonId)].locked ? iconLocked : icon;
}

void SkillButtonCanvasC::ShowSkillTooltip() {
  if (!tooltip) return;
  if (tooltipIcon) tooltipIcon->sprite = icon;
  SetText(tooltipName, skillName);
  SetText(tooltipText1, description);
  SetText(tooltipText2, description2);
  SetText(tooltipText3, description3);
  tooltip->SetActive(true);
  // Placing the panel at once keeps it from showing at its previous position until the next
  // frame's Update.
  Update();
}

void SkillButtonCanvasC::HideTooltip() {
  if (tooltip) tooltip->SetActive(false);
}

void SkillButtonCanvasC::Register(TypeBuilder<SkillButtonCanvasC>& t) {
  using B = SkillButtonCanvasC;
  t.Field("buttonId", &B::buttonId)
      .Field("iconImageObj", &B::iconImageObj)
      .Field("icon", &B::icon)
      .Field("iconLocked", &B::iconLocked)
      .Field("skillName", &B::skillName)
      .Field("description", &B::description)
      .Field("description2", &B::description2)
      .Field("description3", &B::description3)
      .Field("skillTree", &B::skillTree)
      .Field("tooltip", &B::tooltip)
      .Field("tooltipIcon", &B::tooltipIcon)
      .Field("tooltipName", &B::tooltipName)
      .Field("tooltipText1", &B::tooltipText1)
      .Field("tooltipText2", &B::tooltipText2)
      .Field("tooltipText3", &B::tooltipText3);
  t.Method("UpdateIcon", &B::UpdateIcon).Method("ShowSkillTooltip", &B::ShowSkillTooltip);
  t.Method("HideTooltip", &B::HideTooltip);
}

PROWL_REGISTER_COMPONENT(SkillButtonCanvasC);

}  // namespace prowl
