/*
 * Builds the settings rows from one table and keeps three things in step: the controls on screen,
 * the settings_ struct and the preference store. Awake loads the settings and creates the widgets,
 * then Start applies the values. After that a slider reports to Changed and a button to Pressed,
 * each with its row index; these update settings_, store and apply it, and end in ShowValues,
 * which redraws every row. Graphics quality is the exception: it lives in the renderer, not in
 * settings_. The index is shared by kRows and rows_, so both must keep the same order.
 */
#include "platform/ui/SettingsPanel.h"

#include <cmath>
#include <cstdio>

#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace prowl {

namespace {

enum class Kind { Slider, Flag, Quality };
enum class Shown { Percent, Times };

// The rows, top to bottom. A slider row names its field and range; a flag
// row its switch; the quality row cycles the renderer's levels.
struct SettingRow {
  const char* name;
  const char* label;
  Kind kind;
  // Pointers to members let one piece of code read and write whichever setting a row names. A
  // slider row must set `value` and a flag row `flag`, because they are dereferenced by kind
  // without a null check; the quality row leaves both null.
  float PlayerSettings::*value = nullptr;
  bool PlayerSettings::*flag = nullptr;
  float low = 0.f;
  float high = 1.f;
  Shown shown = Shown::Percent;
};

const SettingRow kRows[] = {
    {"MasterVolume", "Volume", Kind::Slider, &PlayerSettings::masterVolume},
    {"MusicVolume", "Music", Kind::Slider, &PlayerSettings::musicVolume},
    {"EffectsVolume", "Sound effects", Kind::Slider, &PlayerSettings::effectsVolume},
    {"Quality", "Graphics quality", Kind::Quality},
    {"Fullscreen", "Fullscreen", Kind::Flag, nullptr, &PlayerSettings::fullscreen},
    {"Vsync", "Vertical sync", Kind::Flag, nullptr, &PlayerSettings::vsync},
    {"LookSensitivity", "Camera speed", Kind::Slider, &PlayerSettings::lookSensitivity, nullptr,
     PlayerSettings::kMinLookSensitivity, PlayerSettings::kMaxLookSensitivity, Shown::Times},
    {"InvertLook", "Invert camera up/down", Kind::Flag, nullptr, &PlayerSettings::invertLook},
    {"TouchSize", "Touch controls size", Kind::Slider, &PlayerSettings::touchSize, nullptr,
     PlayerSettings::kMinTouchSize, PlayerSettings::kMaxTouchSize},
    {"TouchOpacity", "Touch controls opacity", Kind::Slider, &PlayerSettings::touchOpacity, nullptr,
     PlayerSettings::kMinTouchOpacity, 1.f},
};

constexpr float kRowTop = 96.f;     // (reference px) from the top of the rows' box
constexpr float kRowHeight = 46.f;  // (reference px)
const Color kText{0.953f, 0.918f, 0.847f, 1.f};
const Color kAccent{0.851f, 0.471f, 0.165f, 1.f};

// Pins the object's top-left corner at `topLeft` from the parent's top-left corner. It adds the
// RectTransform itself, so call it once on a new object; the returned layout can still be
// adjusted.
RectTransform& Place(SceneObject& object, Vec2 topLeft, Vec2 size) {
  auto& layout = object.AddComponent<RectTransform>();
  layout.SetAnchor({0.f, 0.f});
  layout.pivot = {0.f, 0.f};
  layout.position = topLeft;
  layout.size = size;
  return layout;
}

// The text is left for the caller to set: fixed labels get theirs at once, value texts get theirs
// from ShowValues.
Text& AddText(World& world, SceneObject& parent, const char* name, Vec2 topLeft, Vec2 size, TextAnchor alignment) {
  SceneObject& object = world.CreateObject(name, &parent.GetTransform());
  Place(object, topLeft, size);
  auto& text = object.AddComponent<Text>();
  text.fontSize = 24.f;
  text.color = kText;
  text.alignment = alignment;
  text.wordWrap = false;
  return text;
}

std::string Shown(float value, ::prowl::Shown shown) {
  char text[16];
  // Rounded, because the cast alone would cut 0.296 down to "29%" instead of "30%". The other form
  // keeps two decimals, so 1.5 reads "1.50x".
  if (shown == Shown::Percent) std::snprintf(text, sizeof text, "%d%%", static_cast<int>(std::lround(value * 100.f)));
  else std::snprintf(text, sizeof text, "%.2fx", static_cast<double>(value));
  return text;
}

}  // namespace

// The settings must be loaded before the rows are built, since each slider takes its starting
// value from settings_.
void SettingsPanel::Awake() {
  settings_ = PlayerSettings::Load(Prefs::Of(GetWorld()));
  BuildRows();
}

// After every Awake of the scene, so the touch layout is there to resize.
void SettingsPanel::Start() {
  settings_.Apply(GetWorld());
  ShowValues();
}

// Values are refreshed before the panel is activated, so it appears with the current ones. Without
// a window the stored fullscreen choice stands.
void SettingsPanel::Open() {
  settings_ = PlayerSettings::Load(Prefs::Of(GetWorld()));  // the menu's Sound toggle may have changed it
  if (const Window* window = Window::Current()) settings_.fullscreen = window->Fullscreen();  // F11 too
  ShowValues();
  if (SceneObject* shown = panel.Get()) shown->SetActive(true);
}

void SettingsPanel::Close() {
  if (SceneObject* shown = panel.Get()) shown->SetActive(false);
}

void SettingsPanel::BuildRows() {
  SceneObject* box = rows.Get();
  // Without a box no rows exist and ShowValues has nothing to loop over. The second test keeps a
  // repeated call from building the list twice.
  if (!box || !rows_.empty()) return;
  World& world = GetWorld();
  // The listeners hold this reference instead of `this` and look it up on each event, so one that
  // runs after the panel is gone does nothing.
  Ref<SettingsPanel> self(this);
  for (size_t index = 0; index < std::size(kRows); ++index) {
    const SettingRow& setting = kRows[index];
    // Row 3 (Quality) starts at 96 + 46 * 3 = 234. Each row is 40 high, which leaves a gap of 6
    // before the next.
    const float top = kRowTop + kRowHeight * static_cast<float>(index);
    SceneObject& row = world.CreateObject(setting.name, &box->GetTransform());
    Place(row, {40.f, top}, {680.f, kRowHeight - 6.f});
    AddText(world, row, "Label", {0.f, 0.f}, {320.f, kRowHeight - 6.f}, TextAnchor::MiddleLeft).text = setting.label;
    Row built{setting.name, {}, {}, {}};
    SceneObject& control = world.CreateObject(setting.kind == Kind::Slider ? "Slider" : "Button", &row.GetTransform());
    if (setting.kind == Kind::Slider) {
      Place(control, {330.f, 8.f}, {240.f, kRowHeight - 22.f});
      auto& bar = control.AddComponent<Image>();
      bar.type = ImageType::Filled;
      bar.color = kAccent;
      bar.trackColor = {0.f, 0.f, 0.f, 0.6f};
      bar.cornerRadius = 8.f;
      auto& slider = control.AddComponent<Slider>();
      slider.minValue = setting.low;
      slider.maxValue = setting.high;
      // Set before the listener is added, so the starting value does not reach Changed as if the
      // player had moved the slider.
      slider.value = settings_.*setting.value;
      slider.fillImage = Ref<Image>(bar);
      slider.onValueChanged.AddListener([self, index] {
        if (SettingsPanel* me = self.Get()) me->Changed(index);
      });
      built.slider = Ref<Slider>(slider);
      built.value =
          Ref<Text>(AddText(world, row, "Value", {590.f, 0.f}, {90.f, kRowHeight - 6.f}, TextAnchor::MiddleRight));
    } else {
      Place(control, {330.f, 2.f}, {240.f, kRowHeight - 10.f});
      auto& image = control.AddComponent<Image>();
      image.color = {0.18f, 0.27f, 0.2f, 1.f};
      image.cornerRadius = 10.f;
      auto& button = control.AddComponent<Button>();
      button.highlightedColor = {1.15f, 1.15f, 1.15f, 1.f};
      button.pressedColor = {0.7f, 0.7f, 0.7f, 1.f};
      button.onClick.AddListener([self, index] {
        if (SettingsPanel* me = self.Get()) me->Pressed(index);
      });
      built.button = Ref<Button>(button);
      Text& label = AddText(world, control, "Label", {0.f, 0.f}, {240.f, kRowHeight - 10.f}, TextAnchor::MiddleCenter);
      // A button row shows its value as the button's own label, so ShowValues can treat both kinds
      // of row alike.
      built.value = Ref<Text>(label);
    }
    // Exactly one entry is added for each table row, in table order; Changed, Pressed and
    // ShowValues use one index for both lists.
    rows_.push_back(std::move(built));
  }
  AddCloseButton(*box);
}

// Below the rows; it takes the back key, so Escape closes the panel and
// nothing under it.
void SettingsPanel::AddCloseButton(SceneObject& box) {
  World& world = GetWorld();
  SceneObject& object = world.CreateObject("Close", &box.GetTransform());
  auto& layout =
      Place(object, {0.f, kRowTop + kRowHeight * static_cast<float>(std::size(kRows)) + 14.f}, {260.f, 60.f});
  // Replaces the top-left pin from Place with the middle of the box's top edge. With the pivot at
  // the button's own top middle, an x of 0 centres it; ten rows put its top at 96 + 460 + 14 =
  // 570.
  layout.SetAnchor({0.5f, 0.f});
  layout.pivot = {0.5f, 0.f};
  auto& image = object.AddComponent<Image>();
  image.color = kAccent;
  image.cornerRadius = 14.f;
  auto& button = object.AddComponent<Button>();
  button.shortcut = KeyCode::Escape;
  button.highlightedColor = {1.15f, 1.15f, 1.15f, 1.f};
  button.pressedColor = {0.7f, 0.7f, 0.7f, 1.f};
  Ref<SettingsPanel> self(this);
  button.onClick.AddListener([self] {
    if (SettingsPanel* me = self.Get()) me->Close();
  });
  AddText(world, object, "Label", {0.f, 0.f}, {260.f, 60.f}, TextAnchor::MiddleCenter).text = "Done";
}

// Takes the slider's value into settings_, then stores and applies the whole struct, not just this
// field. ApplyWindow is left out because no slider row holds a window setting.
void SettingsPanel::Changed(size_t row) {
  const SettingRow& setting = kRows[row];
  const Slider* slider = rows_[row].slider.Get();
  // A slider that no longer exists leaves the settings untouched.
  if (!slider || setting.kind != Kind::Slider) return;
  settings_.*setting.value = slider->value;
  settings_.Store(Prefs::Of(GetWorld()));
  settings_.Apply(GetWorld());
  ShowValues();
}

void SettingsPanel::Pressed(size_t row) {
  const SettingRow& setting = kRows[row];
  if (setting.kind == Kind::Flag) {
    settings_.*setting.flag = !(settings_.*setting.flag);
    settings_.Store(Prefs::Of(GetWorld()));
    settings_.Apply(GetWorld());
    // Runs for every flag, including the camera one, but it changes only those window modes that
    // differ from settings_.
    settings_.ApplyWindow();
  } else if (setting.kind == Kind::Quality) {
    // The next level, round to the first; the renderer stores the choice.
    RenderSystem& render = GetWorld().System<RenderSystem>();
    const std::vector<std::string> levels = render.QualityLevels();
    if (!levels.empty()) {
      size_t at = 0;
      while (at < levels.size() && levels[at] != render.Quality()) ++at;
      // With levels low, medium and high, "high" is at 2 and (2 + 1) % 3 = 0 goes back to "low".
      // The empty check above also keeps the modulo from dividing by zero.
      render.SetQuality(levels[(at + 1) % levels.size()]);
    }
  }
  ShowValues();
}

// "Medium" for the level "medium".
std::string SettingsPanel::QualityText() const {
  // FindSystem may give null, so a world without a renderer shows the stored level instead, or
  // "low" when none is stored.
  const RenderSystem* render = GetWorld().FindSystem<RenderSystem>();
  std::string name = render ? render->Quality() : Prefs::Of(GetWorld()).GetString(RenderSystem::kQualityPref, "low");
  // Only a leading a to z is raised; an empty name or any other first character is returned as it
  // is.
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

// Looks the row up by its object name, such as "MasterVolume", not by the label the player sees.
// An unknown name gives an empty string.
std::string SettingsPanel::ValueText(const std::string& row) const {
  for (const SettingRow& setting : kRows) {
    if (row != setting.name) continue;
    if (setting.kind == Kind::Slider) return Shown(settings_.*setting.value, setting.shown);
    if (setting.kind == Kind::Flag) return settings_.*setting.flag ? "On" : "Off";
    return QualityText();
  }
  return {};
}

void SettingsPanel::ShowValues() {
  for (size_t index = 0; index < rows_.size(); ++index) {
    const SettingRow& setting = kRows[index];
    // Writes the field directly instead of calling SetValue, as this is a refresh from settings_
    // and not a change by the player. Button rows have an empty slider reference and skip this.
    if (Slider* slider = rows_[index].slider.Get(); slider && setting.kind == Kind::Slider)
      slider->value = settings_.*setting.value;
    if (Text* value = rows_[index].value.Get()) value->text = ValueText(setting.name);
  }
}

void SettingsPanel::Register(TypeBuilder<SettingsPanel>& t) {
  t.Field("panel", &SettingsPanel::panel).Field("rows", &SettingsPanel::rows);
  t.Method("Open", &SettingsPanel::Open).Method("Close", &SettingsPanel::Close);
}

PROWL_REGISTER_COMPONENT(SettingsPanel);

}  // namespace prowl
