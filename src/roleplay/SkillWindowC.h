#pragma once
// The player's skill book, beside its StatusC and AttackTriggerC: the skills
// learned so far (in the order learned) and which of them sit in the attack
// controller's three shortcut slots. Learning one raises a "You Learned"
// banner for 10.5 s of game time. Its own window (key K, with `useLegacyUi`)
// pauses the game while open: a shortcut page (pick a slot) and a list page
// (pick a learned skill for it), one window 3 a pass. Rectangles in
// docs/roleplay-windows.md.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Rect.h"

namespace prowl {

class AttackTriggerC;
class SkillDataC;
struct SkillSetting;

class SkillWindowC : public Component {
  PROWL_COMPONENT(SkillWindowC, Component)
 public:
  static constexpr int kSlots = 3;
  static constexpr int kRows = 8;              // learned entries on one list page
  static constexpr double kBannerTime = 10.5;  // (game s)
  static constexpr Rect kDefaultWindow{360.f, 80.f, 360.f, 185.f};

  // A skill the book grants at a character level.
  struct LearnSkillLV {
    PROWL_RECORD(LearnSkillLV)
    int level = 1;
    int skillId = 1;
    static void Register(TypeBuilder<LearnSkillLV>& t);
  };

  Ref<SceneObject> database;                             // carries SkillDataC
  std::vector<int> skill = std::vector<int>(kSlots);     // skill id per shortcut slot; 0 none
  std::vector<int> skillListSlot = std::vector<int>(9);  // learned ids; 0 an empty entry
  std::vector<LearnSkillLV> learnSkill = std::vector<LearnSkillLV>(2);
  bool menu = false;
  bool shortcutPage = true;
  bool skillListPage = false;
  int skillSelect = 0;  // the shortcut slot being filled
  GUISkin skin1;
  Rect windowRect = kDefaultWindow;
  Rect originalRect = kDefaultWindow;  // home of ResetPosition, taken at start
  GUIStyle textStyle, textStyle2;      // list labels; banner
  bool showSkillLearned = false;
  std::string showSkillName;
  int pageMultiply = 8;  // first list position of the second page
  int page = 0;          // first list position shown
  bool autoAssignSkill = false;
  bool useLegacyUi = false;  // the key K opens the window

  // Slot `id` ← learned entry `sk`.
  void AssignSkill(int id, int sk);
  void AssignSkillByID(int slot, int skillId);
  void AssignAllSkill();
  // Learns `id` at the first empty entry, unless an earlier entry holds it.
  void AddSkill(int id);
  void LearnSkillByLevel(int lv);
  // True when some entry holds `id` (for 0: while an empty entry is left).
  bool HaveSkill(int id) const;
  void OnOffMenu();
  void ResetPosition();

  const SkillDataC* Database() const;

  void Start() override;
  void Update() override;
  void OnGUI() override;

  static void Register(TypeBuilder<SkillWindowC>& t);

 private:
  Routine ShowLearnedBanner(int id);
  const SkillSetting& Record(int id) const;
  int ShownId(int id) const;
  void CopyIntoSlot(int slot, int skillId);
  void DrawShortcutPage();
  void DrawListPage();
};

}  // namespace prowl
