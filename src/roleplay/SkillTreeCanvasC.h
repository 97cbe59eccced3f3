#pragma once
// The skill tree, a widget canvas: entries that teach a database skill for
// skill points once the character's level and the prerequisite skills allow,
// and a small pop-up that puts a learned entry's skill into a shortcut slot.
// `learned` and `locked` are a view refreshed from the player's skill book
// and level (never saved). The tree's buttons call ButtonSkillClick(entry),
// the pop-up's three SetSlot(0..2), the close button CloseMenu(); OpenMenu()
// and CloseMenu() show and hide it from outside (the interface master, a
// touch button).

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace prowl {

class SkillWindowC;
class StatusC;
class Text;

class SkillTreeCanvasC : public Component {
  PROWL_COMPONENT(SkillTreeCanvasC, Component)
 public:
  // One tree entry.
  struct SkillSlot {
    PROWL_RECORD(SkillSlot)
    std::string skillName;  // a label for content editing
    int skillId = 0;
    std::vector<int> unlockConditionId;  // skills that must all be learned first
    int unlockLevel = 1;
    int skPointUse = 1;
    bool learned = false;
    bool locked = false;  // content marks entries that start locked; only refreshes clear it
    static void Register(TypeBuilder<SkillSlot>& t);
  };

  std::vector<SkillSlot> skillSlots = std::vector<SkillSlot>(5);
  Ref<Text> skillPointText;
  Ref<SceneObject> shortcutPanel;  // anchored at the canvas's top left
  Ref<SceneObject> player;         // the one tagged "Player" when empty at start or opening
  int buttonSelect = 0;            // the entry whose skill the pop-up slots

  void ButtonSkillClick(int buttonId);
  // Buys entry `buttonId` whatever its locked and learned flags.
  void LearnSkill(int buttonId);
  void ShowShortcutSetting();
  void SetSlot(int slot);
  void CheckLearnedSkill();
  void CheckUnlockSkill();
  void UpdateSkillButton();
  // Shows the tree, pausing the game (not while it is already paused).
  void OpenMenu();
  void CloseMenu();

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<SkillTreeCanvasC>& t);

 private:
  void FindPlayer();
  SkillWindowC* Book() const;
  StatusC* Status() const;
  bool HasEntry(int buttonId) const;
};

}  // namespace prowl
