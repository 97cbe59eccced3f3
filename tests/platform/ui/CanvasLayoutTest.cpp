/*
 * Checks the rectangles that the UI works out for widgets, read back through RectOf, which gives
 * an empty result for anything not laid out. Screen canvases come first: anchors, stretching,
 * moved transforms and hidden objects. World-space canvases follow, placed by a projection
 * function or by the main camera, and sized either in canvas units or in metres. Rectangles use
 * logical canvas units with y running down from the top, while transforms have y up, so several
 * expected values contain a flip.
 */
#include <cmath>

#include "UiTestFixture.h"
#include "platform/render/Camera.h"

namespace prowl::test {
namespace {

using CanvasLayout = UiFixture;

// A 200x100 widget pinned to each corner and edge, and a stretched panel,
// on a 16:9, a 20:9 and a 4:3 screen: pinned widgets keep their size and stay
// at their corner of the grown canvas.
TEST_F(CanvasLayout, AnchorsHoldCornersAndEdgesAtThreeScreenSizes) {
  SceneObject& canvas = MakeCanvas("Canvas");
  SceneObject& topLeft = MakeWidget("TopLeft", canvas, {0.f, 0.f}, {10.f, 10.f}, {200.f, 100.f});
  // The anchor also serves as the widget's own pivot: with (1, 1) and an offset of -10, the right
  // edge lies 10 short of the canvas edge. That puts the left edge at width - 210, which is 1070
  // on a 1280 wide canvas.
  SceneObject& bottomRight = MakeWidget("BottomRight", canvas, {1.f, 1.f}, {-10.f, -10.f}, {200.f, 100.f});
  SceneObject& bottomMiddle = MakeWidget("BottomMiddle", canvas, {0.5f, 1.f}, {0.f, 0.f}, {200.f, 100.f});
  SceneObject& panel = world.CreateObject("Panel", &canvas.GetTransform());
  auto& stretch = panel.AddComponent<RectTransform>();
  stretch.anchorMin = Vec2(0.f);
  stretch.anchorMax = Vec2(1.f);
  // With the anchors on opposite corners the size is added to the parent's extent instead of
  // replacing it: 1280 - 40 leaves 1240, centred with 20 on either side.
  stretch.size = Vec2(-40.f, -40.f);  // 20 px margin all round
  // Anchored to the panel, not to the canvas, so the panel's margin carries through: on a 1280
  // wide canvas its x is 1280 - 20 - 50 = 1210.
  SceneObject& inPanel = MakeWidget("InPanel", panel, {1.f, 0.f}, {0.f, 0.f}, {50.f, 50.f});

  struct Case {
    int pixelWidth, pixelHeight;
    float width, height;  // logical canvas
  };
  // The logical canvas never gets smaller than 1280x720; the screen's spare direction grows. For
  // 2400x1080 the ratios are 1.875 and 1.5, and dividing by the smaller gives 1600x720. For
  // 1024x768 they are 0.8 and about 1.07, which gives 1280x960.
  for (const Case& c :
       {Case{1280, 720, 1280.f, 720.f}, Case{2400, 1080, 1600.f, 720.f}, Case{1024, 768, 1280.f, 960.f}}) {
    Screen::SetPixelSize(c.pixelWidth, c.pixelHeight);
    const std::string at = std::to_string(c.pixelWidth) + "x" + std::to_string(c.pixelHeight);
    EXPECT_EQ(ui.RectOf(topLeft), Rect(10.f, 10.f, 200.f, 100.f)) << at;
    EXPECT_EQ(ui.RectOf(bottomRight), Rect(c.width - 210.f, c.height - 110.f, 200.f, 100.f)) << at;
    EXPECT_EQ(ui.RectOf(bottomMiddle), Rect(c.width / 2.f - 100.f, c.height - 100.f, 200.f, 100.f)) << at;
    EXPECT_EQ(ui.RectOf(panel), Rect(20.f, 20.f, c.width - 40.f, c.height - 40.f)) << at;
    EXPECT_EQ(ui.RectOf(inPanel), Rect(c.width - 20.f - 50.f, 20.f, 50.f, 50.f)) << at;
  }
}

// A clip that moves a panel's transform (the mission panel's slide) moves
// the widget and everything in it; y is up, as for any transform.
TEST_F(CanvasLayout, TransformPositionMovesAWidgetWithItsChildren) {
  SceneObject& canvas = MakeCanvas("Canvas");
  SceneObject& panel = MakeWidget("Panel", canvas, Vec2(0.f), {20.f, 20.f}, {400.f, 100.f});
  SceneObject& label = MakeWidget("Label", panel, Vec2(0.f), {10.f, 10.f}, {50.f, 20.f});
  // The position is added to the anchored place with y flipped: x is 20 - 300 = -280 and y is 20 -
  // 15 = 5. The label keeps its offset of 10 inside the panel and lands at (-270, 15).
  panel.GetTransform().SetLocalPosition({-300.f, 15.f, 0.f});
  EXPECT_EQ(ui.RectOf(panel), Rect(-280.f, 5.f, 400.f, 100.f));
  EXPECT_EQ(ui.RectOf(label), Rect(-270.f, 15.f, 50.f, 20.f));
}

TEST_F(CanvasLayout, HiddenObjectsAndSwitchedOffCanvasesAreNotLaidOut) {
  SceneObject& canvas = MakeCanvas("Canvas");
  SceneObject& shown = MakeWidget("Shown", canvas, Vec2(0.f), Vec2(0.f), Vec2(10.f));
  SceneObject& hidden = MakeWidget("Hidden", canvas, Vec2(0.f), Vec2(0.f), Vec2(10.f));
  SceneObject& child = MakeWidget("Child", hidden, Vec2(0.f), Vec2(0.f), Vec2(10.f));
  // Child is not switched off itself; it loses its rectangle because its parent is hidden.
  hidden.SetActive(false);
  EXPECT_TRUE(ui.RectOf(shown));
  EXPECT_FALSE(ui.RectOf(hidden));
  EXPECT_FALSE(ui.RectOf(child));
  // Only the Canvas component is disabled here, the object stays active, and that is enough to
  // drop the widgets below it.
  canvas.GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_FALSE(ui.RectOf(shown));
}

TEST_F(CanvasLayout, WorldSpaceCanvasSitsAtItsProjectedPointAndHidesBehindTheCamera) {
  SceneObject& bar = MakeCanvas("Bar");
  bar.GetComponent<Canvas>()->renderMode = CanvasMode::WorldSpace;
  auto& layout = bar.AddComponent<RectTransform>();
  layout.size = {100.f, 10.f};
  bar.GetTransform().SetPosition({1.f, 2.f, 3.f});
  EXPECT_FALSE(ui.RectOf(bar));  // nothing projects yet
  float depth = 5.f;
  // The depth is captured by reference, so changing the variable later changes the projection
  // without setting a new function.
  ui.SetWorldToScreen([&depth](const Vec3& point, Vec3& screen) {
    screen = {point.x * 100.f, point.y * 100.f, depth};  // bottom-left origin
    return true;
  });
  // The point projects to (100, 200) measured from the bottom left. Flipped, y is 720 - 200 = 520,
  // and taking off half the bar's size gives a top left corner of (50, 515).
  EXPECT_EQ(ui.RectOf(bar), Rect(100.f - 50.f, 720.f - 200.f - 5.f, 100.f, 10.f));
  // The function still returns true, so the negative depth alone has to hide the bar.
  depth = -1.f;
  EXPECT_FALSE(ui.RectOf(bar));
}

TEST_F(CanvasLayout, WorldSpaceCanvasFollowsTheMainCameraByDefault) {
  SceneObject& bar = MakeCanvas("Bar");
  bar.GetComponent<Canvas>()->renderMode = CanvasMode::WorldSpace;
  bar.AddComponent<RectTransform>().size = {100.f, 10.f};
  bar.GetTransform().SetPosition({0.f, 0.f, 10.f});  // straight ahead of the camera
  SceneObject& eye = world.CreateObject("Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  // No projection function is set in this test; the camera tagged MainCamera supplies it. A point
  // on its axis falls on the screen centre (640, 360), and the bar is centred there.
  EXPECT_EQ(ui.RectOf(bar), Rect(640.f - 50.f, 360.f - 5.f, 100.f, 10.f));
  bar.GetTransform().SetPosition({0.f, 0.f, -10.f});  // behind it
  EXPECT_FALSE(ui.RectOf(bar));
}

// Ten metres ahead of a 60-degree camera one metre spans 720 / (2 tan 30°)
// / 10 = 62.35 pixels; twice as far, half that.
TEST_F(CanvasLayout, AWorldSizedCanvasShrinksWithDistance) {
  SceneObject& bar = MakeCanvas("Bar");
  bar.GetComponent<Canvas>()->renderMode = CanvasMode::WorldSpace;
  // The size in metres has the same 10:1 shape as the 100x10 rectangle, so one scale fits both
  // directions.
  bar.GetComponent<Canvas>()->worldSize = {1.f, 0.1f};
  bar.AddComponent<RectTransform>().size = {100.f, 10.f};
  SceneObject& eye = world.CreateObject("Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  const float perMetre = 360.f / std::tan(glm::radians(30.f)) / 10.f;
  for (const float distance : {10.f, 20.f}) {
    SCOPED_TRACE(distance);
    bar.GetTransform().SetPosition({0.f, 0.f, distance});
    const auto rect = ui.RectOf(bar);
    ASSERT_TRUE(rect);
    // The bar is one metre wide, so its width equals the pixels per metre: about 62.35 at 10 m and
    // 31.18 at 20 m, with a tenth of that as height.
    const float width = perMetre * 10.f / distance;
    EXPECT_NEAR(rect->width, width, 0.01f);
    EXPECT_NEAR(rect->height, width * 0.1f, 0.01f);
    EXPECT_NEAR(rect->x + rect->width / 2.f, 640.f, 0.01f);
  }
}

// Bounds keep the bar's shape: 62.35 × 6.2 px at ten metres is held between
// 80 × 4 and 200 × 12 px; the upper bound wins over the lower.
TEST_F(CanvasLayout, AWorldSizedCanvasStaysWithinItsPixelBounds) {
  SceneObject& bar = MakeCanvas("Bar");
  Canvas& canvas = *bar.GetComponent<Canvas>();
  canvas.renderMode = CanvasMode::WorldSpace;
  canvas.worldSize = {1.f, 0.1f};
  bar.AddComponent<RectTransform>().size = {100.f, 10.f};
  SceneObject& eye = world.CreateObject("Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  const float atTen = 360.f / std::tan(glm::radians(30.f)) / 10.f;
  struct Case {
    float distance;
    Vec2 minSize, maxSize;
    float width;
  };
  // A bound of 0 means no limit in that direction. At 0.5 m the bar would be about 1247 px wide: a
  // maximum of 200x12 allows 200 by width but only 120 by height, so 120 wins. At 40 m it would be
  // about 15.6 px: a minimum of 80x4 asks for 80 by width and 40 by height, so 80 wins. In the
  // last case the minimum of 80 gives way to the maximum of 50.
  const Case cases[] = {
      {10.f, {0.f, 0.f}, {0.f, 0.f}, atTen},    {10.f, {0.f, 0.f}, {200.f, 12.f}, atTen},
      {0.5f, {0.f, 0.f}, {200.f, 12.f}, 120.f},  // the height bound holds first
      {0.5f, {80.f, 4.f}, {200.f, 0.f}, 200.f}, {40.f, {80.f, 4.f}, {200.f, 12.f}, 80.f},
      {40.f, {80.f, 4.f}, {50.f, 0.f}, 50.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " m, max " << c.maxSize.x);
    canvas.minSize = c.minSize;
    canvas.maxSize = c.maxSize;
    bar.GetTransform().SetPosition({0.f, 0.f, c.distance});
    const auto rect = ui.RectOf(bar);
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->width, c.width, 0.01f);
    // The height stays a tenth of the width whichever bound applied, so a bound scales the whole
    // bar and does not squash one side.
    EXPECT_NEAR(rect->height, c.width * 0.1f, 0.01f);
    EXPECT_NEAR(rect->x + rect->width / 2.f, 640.f, 0.01f);
  }
}

}  // namespace
}  // namespace prowl::test
