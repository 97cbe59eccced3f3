// Cost of the interface per frame, headless: a menu-sized widget tree with
// the pointer moving over it, the touch layout, and an immediate-mode window;
// the painter's start-up; and the glyph atlas taking characters beyond Latin
// (a build per new character, the atlas's size, a frame of Chinese labels).

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiSystem.h"

namespace prowl {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Code points from U+4E00 on, as UTF-8 (three bytes each).
std::string Han(int first, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const unsigned code = 0x4E00u + static_cast<unsigned>(first + i);
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
  return text;
}

// A 10 x 20 grid of buttons, each an image with a text label ("Item 7", or
// three Chinese characters).
void BuildGrid(World& world, bool chinese = false) {
  SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  for (int i = 0; i < 200; ++i) {
    SceneObject& button = world.CreateObject("Button" + std::to_string(i), &canvas.GetTransform());
    auto& layout = button.AddComponent<RectTransform>();
    layout.SetAnchor(Vec2(0.f));
    layout.pivot = Vec2(0.f);
    layout.position = {10.f + 126.f * static_cast<float>(i % 10), 10.f + 35.f * static_cast<float>(i / 10)};
    layout.size = {120.f, 30.f};
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    SceneObject& label = world.CreateObject("Label", &button.GetTransform());
    auto& fill = label.AddComponent<RectTransform>();
    fill.anchorMin = Vec2(0.f);
    fill.anchorMax = Vec2(1.f);
    fill.size = Vec2(0.f);
    label.AddComponent<Text>().text = chinese ? Han(3 * i, 3) : "Item " + std::to_string(i);
  }
}

void BM_WidgetFrame200Buttons(benchmark::State& state) {
  World world;
  BuildGrid(world);
  InputSystem& input = world.System<InputSystem>();
  float x = 0.f;
  for (auto _ : state) {
    // The pointer moves 7 points a frame and starts again at 0 once it is past 1270 (7, 14, ...
    // 1274, 0), so hover changes are part of the measured frame.
    x = x > 1270.f ? 0.f : x + 7.f;
    input.PointerMove(PointerEvent::kMouse, {x, 300.f});
    world.Step(kFrame);
  }
  benchmark::DoNotOptimize(world.System<UiSystem>().DrawList().Commands().size());
}
BENCHMARK(BM_WidgetFrame200Buttons);

void BM_PaintWidgetFrame200Buttons(benchmark::State& state) {
  World world;
  BuildGrid(world);
  // One step fills the draw list. The loop then paints that same list again and again without
  // stepping the world, so layout and input are not in the result.
  world.Step(kFrame);
  UiPainter painter;
  const UiDrawList& list = world.System<UiSystem>().DrawList();
  for (auto _ : state) benchmark::DoNotOptimize(painter.Paint(list));
}
BENCHMARK(BM_PaintWidgetFrame200Buttons);

// Once per window: the painter rasterises its font atlases (regular and bold
// DejaVu Sans at 32 and 64 px) on the CPU.
void BM_PainterStartupFontAtlases(benchmark::State& state) {
  for (auto _ : state) {
    // The painter is destroyed inside the loop as well, so its teardown counts towards the time.
    UiPainter painter;
    benchmark::DoNotOptimize(painter.Context());
  }
}
BENCHMARK(BM_PainterStartupFontAtlases)->Unit(benchmark::kMillisecond);

void ReportAtlas(benchmark::State& state, const UiPainter& painter) {
  painter.MakeCurrent();
  const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  state.counters["atlasWidth"] = atlas.TexWidth;
  state.counters["atlasHeight"] = atlas.TexHeight;
  state.counters["atlasMiB"] = static_cast<double>(atlas.TexWidth) * atlas.TexHeight * 4 / (1024.0 * 1024.0);
}

// One character new to the atlas (a name typed in Chinese) builds the atlas
// again, all four faces, with the characters it already holds: the pause of
// that one frame, by how many are held (the argument).
void BM_AtlasAddsOneCharacter(benchmark::State& state) {
  UiPainter painter;
  const int held = static_cast<int>(state.range(0));
  painter.EnsureGlyphs(Han(0, held));
  int next = held;
  for (auto _ : state) benchmark::DoNotOptimize(painter.EnsureGlyphs(Han(next++, 1)));
  ReportAtlas(state, painter);
}
BENCHMARK(BM_AtlasAddsOneCharacter)->Arg(1)->Arg(32)->Arg(256)->Iterations(8)->Unit(benchmark::kMillisecond);

// Every frame after that: 200 labels of Chinese characters (600 distinct)
// painted from the atlas; compare BM_PaintWidgetFrame200Buttons.
void BM_PaintWidgetFrame200ChineseButtons(benchmark::State& state) {
  World world;
  BuildGrid(world, true);
  world.Step(kFrame);
  UiPainter painter;
  const UiDrawList& list = world.System<UiSystem>().DrawList();
  painter.Paint(list);  // the one build that adds them
  for (auto _ : state) benchmark::DoNotOptimize(painter.Paint(list));
  ReportAtlas(state, painter);
}
BENCHMARK(BM_PaintWidgetFrame200ChineseButtons);

class InventoryWindow : public Component {
  PROWL_COMPONENT(InventoryWindow, Component)
 public:
  Rect windowRect{260.f, 140.f, 280.f, 385.f};
  int uses = 0;
  void OnGUI() override {
    windowRect = GUI::Window(
        1, windowRect,
        [this](int) {
          if (GUI::Button({240.f, 2.f, 30.f, 30.f}, "X")) uses = -1;
          for (int i = 0; i < 16; ++i) {
            const Rect slot{20.f + 60.f * static_cast<float>(i % 4), 40.f + 60.f * static_cast<float>(i / 4), 50.f,
                            50.f};
            if (GUI::Button(slot, GUIContent(std::to_string(i), nullptr, "Item"))) ++uses;
          }
          GUI::Box({20.f, 290.f, 240.f, 60.f}, GUI::tooltip);
          GUI::Label({20.f, 355.f, 200.f, 20.f}, "$ 100");
          GUI::DragWindow();
        },
        "Items");
  }
};

void BM_ImmediateModeInventoryWindow(benchmark::State& state) {
  World world;
  // This world has no canvas, so the system that runs the immediate-mode passes is asked for
  // explicitly.
  world.System<UiSystem>();
  world.CreateObject("Player").AddComponent<InventoryWindow>();
  InputSystem& input = world.System<InputSystem>();
  for (auto _ : state) {
    input.PointerMove(PointerEvent::kMouse, {300.f, 200.f});
    world.Step(kFrame);
  }
}
BENCHMARK(BM_ImmediateModeInventoryWindow);

void BM_InputPollWithBindings(benchmark::State& state) {
  World world;
  InputSystem& input = world.System<InputSystem>();
  InputBindings bindings;
  std::string error;
  if (!InputBindings::Load(InputBindings::DefaultFile(), bindings, error)) state.SkipWithError(error.c_str());
  input.SetBindings(bindings);
  bool down = false;
  for (auto _ : state) {
    // The key is pressed in one frame and released in the next, so each step has a change to
    // process and not a steady state.
    down = !down;
    input.SetKey(KeyCode::RightArrow, down);
    world.Step(kFrame);
  }
}
BENCHMARK(BM_InputPollWithBindings);

}  // namespace
}  // namespace prowl
