/*
 * Checks the minimap from world positions to drawn dots. MinimapCamera follows a target and turns
 * world points into picture points from 0 to 1, Minimap::View() collects the marks that fall
 * inside the picture, and MinimapWidget draws the camera's texture with those marks on top. The
 * tests share a MapScene with one camera and one player, and step the world where following,
 * removal or drawing has to take effect.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/sdk/Minimap.h"
#include "platform/sdk/MinimapCamera.h"
#include "platform/sdk/MinimapMarker.h"
#include "platform/sdk/MinimapWidget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace prowl {

namespace {
constexpr double kFrame = 1.0 / 64.0;

// A map camera 40 m above the origin and a player with a turning mark. The pointers own nothing:
// the objects belong to world and are gone once it destroys them. No target is set, so the camera
// stays over the origin unless a test calls SetTarget.
struct MapScene {
  MapScene() {
    SceneObject& root = world.CreateObject("MiniMap");
    root.SetTag("MiniMap");
    minimap = &root.AddComponent<Minimap>();
    SceneObject& cameraObject = world.CreateObject("MapCamera");
    cameraObject.GetTransform().SetPosition({0.f, 40.f, 0.f});
    camera = &cameraObject.AddComponent<MinimapCamera>();
    // Half the height of the view, so the picture spans 20 m and one metre is 0.05 of it.
    camera->View().orthographicSize = 10.f;
    minimap->mapCamera = camera;
    player = &world.CreateObject("Player");
    playerMark = &player->AddComponent<MinimapMarker>();
    playerMark->rotateWithObject = true;
    // Puts the player's mark after those with the default order, so it is drawn over them.
    playerMark->order = 1;
  }
  World world;
  Minimap* minimap = nullptr;
  MinimapCamera* camera = nullptr;
  SceneObject* player = nullptr;
  MinimapMarker* playerMark = nullptr;
};

// Allows a small error because turned views go through sines and cosines, which are seldom exact.
void ExpectPoint(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}
}  // namespace

TEST(Minimap, TheMapCameraFollowsTheTargetAtItsOwnHeight) {
  MapScene scene;
  scene.minimap->SetTarget(Ref<SceneObject>(scene.player));
  scene.player->GetTransform().SetPosition({12.f, 3.f, -7.f});
  scene.world.Step(kFrame);
  const Vec3 at = scene.camera->GetTransform().Position();
  EXPECT_FLOAT_EQ(at.x, 12.f);
  // Only x and z are taken from the target; the height stays at the camera's 40, not the player's
  // 3.
  EXPECT_FLOAT_EQ(at.y, 40.f);
  EXPECT_FLOAT_EQ(at.z, -7.f);
  const Vec3 down = scene.camera->GetTransform().Forward();
  EXPECT_NEAR(down.y, -1.f, 1e-5f);

  // A removed target leaves the map where it was.
  scene.world.Destroy(*scene.player);
  // Two steps, so that at least one of them begins with the player already gone.
  scene.world.Step(kFrame);
  scene.world.Step(kFrame);
  EXPECT_FLOAT_EQ(scene.camera->GetTransform().Position().x, 12.f);
}

TEST(Minimap, WorldPointsMapToThePicture) {
  MapScene scene;
  // North up: +z is up the picture, +x to the right; the view spans 20 m.
  ExpectPoint(scene.camera->WorldToMap({0.f, 0.f, 0.f}), {0.5f, 0.5f});
  // 5 m of 20 m is 0.25, added to the centre at 0.5. The height of 9 has no effect.
  ExpectPoint(scene.camera->WorldToMap({5.f, 9.f, 0.f}), {0.75f, 0.5f});
  // Picture y grows downwards, so 10 m towards +z ends at the top edge, 0.
  ExpectPoint(scene.camera->WorldToMap({0.f, 0.f, 10.f}), {0.5f, 0.f});
  // Turned with a target facing +x: +x is now up the picture.
  scene.camera->rotateWithTarget = true;
  scene.camera->FaceDown(90.f);
  ExpectPoint(scene.camera->WorldToMap({10.f, 0.f, 0.f}), {0.5f, 0.f});
  // With +x at the top, +z lies to the left, so this point lands on the left edge.
  ExpectPoint(scene.camera->WorldToMap({0.f, 0.f, 10.f}), {0.f, 0.5f});
  const Camera& view = scene.camera->View();
  EXPECT_TRUE(view.orthographic);
  // Stops the test when there is no texture, since the next lines go through it.
  ASSERT_TRUE(view.targetTexture);
  EXPECT_TRUE(view.targetTexture->IsRenderTarget());
  EXPECT_EQ(view.targetTexture->Width(), 256);
}

TEST(Minimap, MarksShowWhileTheirMarkerIsOnAndInView) {
  MapScene scene;
  SceneObject& wolf = scene.world.CreateObject("Wolf");
  // 5 m to the left and 5 m up move the mark 0.25 each way from the centre, to (0.25, 0.25).
  wolf.GetTransform().SetPosition({-5.f, 0.f, 5.f});
  MinimapMarker& wolfMark = wolf.AddComponent<MinimapMarker>();
  wolfMark.color = Color(1.f, 0.f, 0.f, 1.f);
  SceneObject& far = scene.world.CreateObject("FarAway");
  // 500 / 20 + 0.5 gives 25.5, far beyond the picture's right edge at 1.
  far.GetTransform().SetPosition({500.f, 0.f, 0.f});
  far.AddComponent<MinimapMarker>();
  scene.player->GetTransform().SetEulerAngles({0.f, 90.f, 0.f});

  // Taken without a step, so the view has to be worked out from the objects as they stand at the
  // call.
  MinimapView view = scene.minimap->View();
  ASSERT_EQ(view.marks.size(), 2u) << "the far mark is outside the picture";
  ExpectPoint(view.marks[0].point, {0.25f, 0.25f});  // the wolf: lower order, drawn first
  EXPECT_EQ(view.marks[0].color, wolfMark.color);
  EXPECT_TRUE(view.marks[1].arrow);
  EXPECT_NEAR(view.marks[1].rotation, 90.f, 1e-3f);

  // A dead character's marker is removed: its mark goes.
  scene.world.Destroy(wolfMark);
  scene.world.Step(kFrame);
  EXPECT_EQ(scene.minimap->View().marks.size(), 1u);
  // Switching the object off hides the mark at once, with no step between, and switching it on
  // brings the same marker back.
  scene.player->SetActive(false);
  EXPECT_TRUE(scene.minimap->View().marks.empty());
  scene.player->SetActive(true);
  EXPECT_EQ(scene.minimap->View().marks.size(), 1u);
}

TEST(Minimap, TheWidgetShowsThePictureWithTheMarksOnIt) {
  MapScene scene;
  UiSystem& ui = scene.world.System<UiSystem>();
  SceneObject& canvas = scene.world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& panel = scene.world.CreateObject("Map", &canvas.GetTransform());
  RectTransform& layout = panel.AddComponent<RectTransform>();
  // With anchor and pivot at the corner and a size of 200, a map point times 200 is its place on
  // the canvas: (0.75, 0.25) becomes (150, 50).
  layout.SetAnchor({0.f, 0.f});
  layout.pivot = {0.f, 0.f};
  layout.size = {200.f, 200.f};
  panel.AddComponent<MinimapWidget>().minimap = scene.minimap;
  scene.player->GetTransform().SetPosition({5.f, 0.f, 5.f});  // map point (0.75, 0.25)
  scene.world.Step(kFrame);

  // These pointers lead into the draw list, so they are used before the next Step, and the last
  // loop asks for the list again.
  std::vector<const UiDrawCommand*> dots;
  const UiDrawCommand* picture = nullptr;
  for (const UiDrawCommand& command : ui.DrawList().Commands()) {
    // The picture is known by its texture, the one the map camera renders into.
    if (command.texture && command.texture.get() == scene.camera->View().targetTexture.Get()) picture = &command;
    if (command.kind == UiDrawCommand::Kind::Circle) dots.push_back(&command);
  }
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->rect.width, 200.f);
  ASSERT_EQ(dots.size(), 2u) << "the player's dot and the one showing its heading";
  EXPECT_NEAR(dots[0]->rect.Center().x, 150.f, 1e-3f);
  EXPECT_NEAR(dots[0]->rect.Center().y, 50.f, 1e-3f);
  EXPECT_LT(dots[1]->rect.Center().y, dots[0]->rect.Center().y) << "facing +z: the heading dot is above";

  // The minimap toggle switches the camera off: the widget shows nothing.
  scene.camera->Object().SetActive(false);
  // The draw list is read again only after a step, so the widget has run with its camera off.
  scene.world.Step(kFrame);
  for (const UiDrawCommand& command : ui.DrawList().Commands()) {
    EXPECT_NE(command.kind, UiDrawCommand::Kind::Circle);
  }
}

}  // namespace prowl
