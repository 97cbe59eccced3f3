// A fight in the Jungle as a player sees it, in the game window under Xvfb:
// mission 1, the spider walks up to the two wild dogs and holds the left
// mouse button; just after its second bite the picture shows the HUD's
// health and mana at their shares, the bite's number where the same run's
// dump puts its rectangle, the bitten dog named on the enemy panel with its
// share, and the floating bar over the dog. Where the HUD's pieces sit comes
// from the interface's own layout, worked out headless in this process.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "SceneDump.h"
#include "WindowShot.h"
#include "missions/QuestManager.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiSystem.h"
#include "support/TempFolder.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;

struct HudLayout {
  Rect hp, mp, enemyName, enemyHp;
};

// The 1280x720 layout in play, with the enemy panel shown.
HudLayout InPlayLayout() {
  HudLayout layout;
  World world;
  ContentError error;
  EXPECT_TRUE(SceneManager::Of(world).LoadNow("Jungle", error)) << error.Message();
  world.Step(1.0 / 64.0);
  QuestManager* director = world.FindFirstComponent<QuestManager>();
  EXPECT_NE(director, nullptr);
  if (!director) return layout;
  director->StartGame();
  SceneObject* buttons = world.Find("Canvas/GameButtons");
  Transform* panel = buttons ? buttons->GetTransform().Find("EnemyPanel") : nullptr;  // hidden until a bite
  EXPECT_NE(panel, nullptr);
  if (panel) panel->Object().SetActive(true);
  UiSystem& ui = world.System<UiSystem>();
  auto rect = [&](const char* path) {
    SceneObject* object = world.Find(path);
    EXPECT_NE(object, nullptr) << path;
    const std::optional<Rect> laid = object ? ui.RectOf(*object) : std::nullopt;
    EXPECT_TRUE(laid) << path;
    return laid.value_or(Rect{});
  };
  layout.hp = rect("Canvas/GameButtons/PlayerBars/HpBar");
  layout.mp = rect("Canvas/GameButtons/PlayerBars/MpBar");
  layout.enemyName = rect("Canvas/GameButtons/EnemyPanel/EnemyName");
  layout.enemyHp = rect("Canvas/GameButtons/EnemyPanel/EnemyHp");
  return layout;
}

const Json& Fields(const Json& dump, const std::string& path, const std::string& type) {
  static const Json none = Json::object();
  const Json* object = FindObject(dump, path);
  const Json* component = object ? FindComponent(*object, type) : nullptr;
  EXPECT_NE(component, nullptr) << path << " " << type;
  return component ? (*component)["fields"] : none;
}
Vec3 Vector(const Json& value) { return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()}; }

bool Red(Rgb c) { return c.r > 150 && c.g < 110 && c.b < 100; }
bool Blue(Rgb c) { return c.b > 170 && c.r < 110; }
bool Yellow(Rgb c) { return c.r > 220 && c.g > 180 && c.b < 140; }
bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
int Count(const WindowShot& shot, float x0, float y0, float x1, float y1, const std::function<bool(Rgb)>& test) {
  return shot.Count(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1), test);
}

TEST(JungleFightWindow, AfterTheSecondBiteTheBarsTheNumberAndTheNamedPanelShow) {
  const HudLayout hud = InPlayLayout();
  const TempFolder temp("prowl-jungle-fight");
  const WindowShot shot = RunInWindow(
      PROWL_BINARY,
      {"--scene", "Jungle", "--set-pref", "currentQuest=1", "--seconds", "2.3", "--dt", "0.015625", "--seed", "1",
       "--input", PROWL_FIGHT_TIMELINE, "--data-dir", (temp.Path() / "data").string(), "--dump", "scene"},
      temp.Path() / "shot.png");
  ASSERT_TRUE(shot.error.empty()) << shot.error;
  const Json dump = Json::parse(shot.process.out, nullptr, false);
  ASSERT_FALSE(dump.is_discarded()) << shot.process.out;
  ASSERT_EQ(shot.picture.width, 1280);
  ASSERT_EQ(shot.picture.height, 720);

  // Two bites on the first dog: 60 - 2 × 28.
  EXPECT_EQ(Fields(dump, "Missions/Mission 1/Wild dog 1", "StatusC")["health"], 4);

  // The HUD's fills end where their shares say: red (health) or blue (mana)
  // just inside, the dark track just past.
  const float hpShare = Fields(dump, "Canvas/GameButtons/PlayerBars/HpBar", "Image")["fillAmount"].get<float>();
  EXPECT_LT(hpShare, 1.f);
  const float hpEnd = hud.hp.x + hpShare * hud.hp.width;
  const float hpRow = hud.hp.y + hud.hp.height / 2.f;
  EXPECT_GT(Count(shot, hpEnd - 10, hpRow - 3, hpEnd - 4, hpRow + 3, Red), 30) << "health ends at " << hpEnd;
  EXPECT_EQ(Count(shot, hpEnd + 4, hpRow - 3, hpEnd + 10, hpRow + 3, Red), 0) << "health ends at " << hpEnd;
  EXPECT_FLOAT_EQ(Fields(dump, "Canvas/GameButtons/PlayerBars/MpBar", "Image")["fillAmount"].get<float>(), 1.f);
  const float mpRow = hud.mp.y + hud.mp.height / 2.f;
  EXPECT_GT(Count(shot, hud.mp.xMax() - 14, mpRow - 2, hud.mp.xMax() - 6, mpRow + 2, Blue), 20);

  // The newest pop-up: its number inside the rectangle the dump gives, and
  // nothing of it a few lines further down.
  const Json* newest = nullptr;
  for (const Json& object : dump["objects"]) {
    const Json* popup = FindComponent(object, "DamagePopupC");
    if (popup && (*popup)["fields"]["damage"] == "28" &&
        (!newest || (*popup)["fields"]["glide"] < (*newest)["fields"]["glide"])) {
      newest = popup;
    }
  }
  ASSERT_NE(newest, nullptr) << "no bite's number in the air";
  const Vec3 at = Vector((*newest)["fields"]["targetScreenPosition"]);
  const float left = at.x - 6.f;
  const float top = 720.f - at.y - (*newest)["fields"]["glide"].get<float>();
  EXPECT_GT(Count(shot, left, top, left + 70, top + 45, Yellow), 40) << "at " << left << ", " << top;
  EXPECT_LT(Count(shot, left, top + 60, left + 70, top + 105, Yellow), 10) << "at " << left << ", " << top;

  // The enemy panel names the dog and shows its share.
  EXPECT_EQ(FindObject(dump, "Canvas/GameButtons/EnemyPanel")->value("active", false), true);
  EXPECT_EQ(Fields(dump, "Canvas/GameButtons/EnemyPanel/EnemyName", "Text")["text"], "Wild dog 1");
  EXPECT_GT(Count(shot, hud.enemyName.x, hud.enemyName.y, hud.enemyName.xMax(), hud.enemyName.yMax(), White), 60);
  const float enemyShare = Fields(dump, "Canvas/GameButtons/EnemyPanel/EnemyHp", "Image")["fillAmount"].get<float>();
  EXPECT_NEAR(enemyShare, 4.f / 60.f, 1e-4f);
  const float enemyRow = hud.enemyHp.y + hud.enemyHp.height / 2.f;
  const float enemyEnd = hud.enemyHp.x + enemyShare * hud.enemyHp.width;
  EXPECT_GT(Count(shot, hud.enemyHp.x + 2, enemyRow - 2, enemyEnd - 1, enemyRow + 2, Red), 5);
  EXPECT_EQ(Count(shot, enemyEnd + 6, enemyRow - 2, hud.enemyHp.xMax() - 6, enemyRow + 2, Red), 0);

  // The floating bar over the dog, where the run's camera projects it.
  World world;
  SceneObject& view = world.CreateObject("View");
  const Json* eye = FindObject(dump, "Main Camera");
  ASSERT_NE(eye, nullptr);
  view.GetTransform().SetPosition(Vector((*eye)["position"]));
  view.GetTransform().SetEulerAngles(Vector((*eye)["rotation"]));
  Camera& camera = view.AddComponent<Camera>();
  camera.fieldOfView = Fields(dump, "Main Camera", "Camera")["fieldOfView"].get<float>();
  const Json* bar = FindObject(dump, "Missions/Mission 1/Wild dog 1/HealthBar");
  ASSERT_NE(bar, nullptr);
  const Vec3 screen = camera.WorldToScreenPoint(Vector((*bar)["position"]));
  ASSERT_GT(screen.z, 0.f);
  const float x = screen.x * 1280.f / camera.PixelWidth();
  const float y = (camera.PixelHeight() - screen.y) * 720.f / camera.PixelHeight();
  EXPECT_GT(Count(shot, x - 65, y - 10, x + 65, y + 10, Red), 60) << "at " << x << ", " << y;
}

}  // namespace
}  // namespace prowl::e2e
