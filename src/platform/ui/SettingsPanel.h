#pragma once
// The settings panel, opened from the main menu and the pause panel: one row
// a setting (label, control, value), built under `rows` when the panel wakes,
// so every scene shows the same list. A change is stored and applied at once
// (PlayerSettings); the stored settings are applied when the scene starts,
// whether or not the panel is opened. Its Close button takes the back key
// while the panel is up (it is drawn over the panel that opened it).

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PlayerSettings.h"

namespace prowl {

class Button;
class Slider;
class Text;

class SettingsPanel : public Component {
  PROWL_COMPONENT(SettingsPanel, Component)
 public:
  Ref<SceneObject> panel;  // shown by Open, hidden by Close
  Ref<SceneObject> rows;   // where the rows are built (a box of the panel)

  void Awake() override;
  void Start() override;

  void Open();
  void Close();

  const PlayerSettings& Settings() const { return settings_; }
  // The row's value as shown ("80%", "1.5x", "On", "medium").
  std::string ValueText(const std::string& row) const;

  static void Register(TypeBuilder<SettingsPanel>& t);

 private:
  struct Row {
    std::string name;  // the row object's name ("MasterVolume")
    Ref<Slider> slider;
    Ref<Button> button;
    Ref<Text> value;  // the shown value: beside a slider, on a button's label
  };

  void BuildRows();
  void AddCloseButton(SceneObject& box);
  void Changed(size_t row);
  void Pressed(size_t row);
  void ShowValues();
  std::string QualityText() const;

  PlayerSettings settings_;
  std::vector<Row> rows_;
};

}  // namespace prowl
