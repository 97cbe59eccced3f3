/*
 * Takes creature models from JSON part trees to drawn frames. The fixture writes a small content
 * folder and owns a world, and the tests open registries on that folder once their files are in
 * place. One test follows a loaded model into scene objects, posed draw items and a copy of the
 * creature. Another steps the world and reads the resulting render pass for materials and blob
 * shadows. The last one loads faulty definitions and checks that the error gives the place or the
 * reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/AssetRegistry.h"
#include "support/TempFolder.h"

namespace prowl {
namespace {

// Members are destroyed in reverse order, so the world goes before the temporary folder object
// that its content was read from.
class CreatureModels : public ::testing::Test {
 protected:
  void SetUp() override {
    root = tempFolder.Path();
    for (const char* folder : {"models", "meshes", "materials", "textures"})
      std::filesystem::create_directories(root / folder);
    Write("meshes/Leg.json", R"({"shape": "capsule", "radius": 0.05, "height": 0.6})");
    Write("textures/Skin.json", R"({"recipe": "spots", "background": "#806040", "color": "#202020", "count": 4})");
    Write("materials/SpiderSkin.json", R"({"mainTexture": "Skin", "shading": "Flat"})");
    // The tree mixes meshes defined in place, a mesh named from the meshes folder (Leg) and a part
    // with no mesh (Tail). Leg alone has a scale, and Eye alone has a colour.
    Write("models/Bug.json", R"({"parts": [
        {"name": "Body", "mesh": {"shape": "ellipsoid", "radii": [0.4, 0.3, 0.6]}, "position": [0, 0.5, 0],
         "children": [
           {"name": "Head", "mesh": {"shape": "sphere", "radius": 0.2}, "position": [0, 0.1, 0.6],
            "children": [{"name": "Eye", "mesh": {"shape": "sphere", "radius": 0.05}, "color": "#000000",
                          "position": [0, 0.1, 0.15]}]},
           {"name": "Leg", "mesh": "Leg", "position": [0.3, 0, 0], "rotation": [0, 0, 60], "scale": [1, 2, 1]},
           {"name": "Tail"}]}]})");
  }
  // The stream creates the file but not its folder, so SetUp makes the folders first. The
  // temporary stream closes at the end of the statement, so the text is on disk before a registry
  // reads it.
  void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }

  TempFolder tempFolder{"prowl-models"};
  std::filesystem::path root;
  World world;
};

TEST_F(CreatureModels, PartsBecomeNamedObjectsThatPoseTheBody) {
  AssetRegistry registry(root);
  std::string error;
  auto model = registry.Load<Model>("Bug", error);
  ASSERT_TRUE(model) << error;
  // Parts are numbered depth first, parent before children: Body 0, Head 1, Eye 2, Leg 3, Tail 4.
  ASSERT_EQ(model->parts.size(), 5u);
  EXPECT_EQ(model->parts[2].path, "Body/Head/Eye");
  // A part can be looked up by its full path or by its last name alone.
  EXPECT_EQ(model->FindPart("Body/Leg"), 3);
  EXPECT_EQ(model->FindPart("Tail"), 4);

  SceneObject& spider = world.CreateObject("Spider");
  // The object stays inactive while it is set up, so model and material are in place when
  // activation builds the parts.
  spider.SetActive(false);
  auto& renderer = spider.AddComponent<SkinnedMeshRenderer>();
  renderer.model = AssetRef<Model>(model);
  renderer.material = AssetRef<Material>(registry.Load<Material>("SpiderSkin", error));
  ASSERT_TRUE(renderer.material) << error;
  spider.GetTransform().SetPosition({10, 0, 0});
  spider.SetActive(true);

  Transform* head = spider.GetTransform().Find("Body/Head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(renderer.Bone("Head"), head);
  // The offsets add up from the root: x is 10, y is 0.5 + 0.1 = 0.6 and z is 0.6.
  EXPECT_NEAR(glm::length(head->Position() - Vec3(10, 0.6f, 0.6f)), 0.f, 1e-5f);

  std::vector<RenderItem> items;
  renderer.CollectItems(items);
  ASSERT_EQ(items.size(), 4u) << "the tail is a joint without a mesh";
  EXPECT_EQ(items[2].tint, Color(0, 0, 0, 1)) << "the eye's part colour";
  // Animation turns a part by its object; the part's mesh follows; its mesh
  // scale does not reach its children.
  head->SetLocalEulerAngles({0, 90, 0});
  items.clear();
  renderer.CollectItems(items);
  // The fourth matrix column is the translation. Turning the head 90 degrees about y swings the
  // eye's offset (0, 0.1, 0.15) to (0.15, 0.1, 0), which added to the head at (10, 0.6, 0.6) gives
  // (10.15, 0.7, 0.6).
  const Vec3 eye = Vec3(items[2].model[3]);
  EXPECT_NEAR(glm::length(eye - Vec3(10.15f, 0.7f, 0.6f)), 0.f, 1e-4f);
  // The second column is the part's y axis, whose length is Leg's y scale of 2; rotation does not
  // change it.
  EXPECT_NEAR(glm::length(Vec3(items[3].model[1])), 2.f, 1e-5f);

  // A copy of the posed creature keeps its pose and builds no second set of parts.
  SceneObject& copy = world.Instantiate(spider);
  EXPECT_EQ(copy.GetTransform().ChildCount(), 1u);
  EXPECT_EQ(copy.GetTransform().Find("Body")->ChildCount(), 3u);
  EXPECT_NEAR(copy.GetTransform().Find("Body/Head")->LocalEulerAngles().y, 90.f, 1e-3f);
}

TEST_F(CreatureModels, CharactersGetBlobShadowsAndOneSkinCoversTheBody) {
  AssetRegistry registry(root);
  std::string error;
  SceneObject& cameraObject = world.CreateObject("Camera");
  cameraObject.GetTransform().SetPosition({0, 3, -6});
  cameraObject.AddComponent<Camera>();
  SceneObject& spider = world.CreateObject("Spider");
  spider.SetActive(false);
  auto& renderer = spider.AddComponent<SkinnedMeshRenderer>();
  renderer.model = AssetRef<Model>(registry.Load<Model>("Bug", error));
  spider.SetActive(true);
  // The skin shop puts another texture on this creature's body only.
  renderer.GetMaterial().mainTexture = AssetRef<Texture>(registry.Load<Texture>("Skin", error));
  world.Step(1.0 / 60.0);
  const RenderPass& pass = world.System<RenderSystem>().LastPasses().at(0);
  ASSERT_EQ(pass.opaque.size(), 4u);
  // The four meshes make four batches, yet they share the one material, even the eye with its own
  // part colour.
  for (const DrawBatch& batch : pass.opaque) EXPECT_EQ(batch.material.get(), renderer.SharedMaterial().Get());
  ASSERT_EQ(pass.blobShadows.instances.size(), 1u);
  // Along z the body starts at -0.6 and the head ends at 0.6 + 0.2 = 0.8, so the length is 1.4 and
  // half of it 0.7.
  EXPECT_NEAR(renderer.ShadowRadius(), 0.7f, 0.03f);  // half the body-and-head length
  EXPECT_NEAR(pass.blobShadows.instances[0].model[3].y, 0.03f, 1e-5f);
  renderer.blobShadow = false;
  // The passes describe the last step, so the changed flag shows after another one.
  world.Step(1.0 / 60.0);
  EXPECT_TRUE(world.System<RenderSystem>().LastPasses().at(0).blobShadows.instances.empty());
}

TEST_F(CreatureModels, BrokenModelsNameThePartAndTheReason) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"parts": [{"mesh": "Leg"}]})", "/parts/0: a part needs a \"name\""},
      {R"({"parts": [{"name": "A", "children": [{"name": "B", "mesh": "Nope"}]}]})",
       "/parts/0/children/0/mesh: no mesh named \"Nope\""},
      {R"({"parts": [{"name": "A", "mesh": {"shape": "blob"}}]})", "/parts/0/mesh: unknown mesh shape"},
      {R"({"parts": [{"name": "A", "size": 2}]})", "/parts/0/size: unknown part field"},
      {R"({"parts": [{"name": "A"}, {"name": "A"}]})", "two parts named \"A\""},
      {R"({"parts": [{"name": "A/B"}]})", "has no '/'"},
      {R"({"bones": []})", "needs \"parts\""},
  };
  int i = 0;
  for (const auto& [definition, reason] : cases) {
    const std::string name = "Broken" + std::to_string(i++);
    Write("models/" + name + ".json", definition);
    // A new registry per case, opened after the file is written and with the earlier broken files
    // removed, keeps one case from affecting the next.
    AssetRegistry registry(root);
    std::string error;
    EXPECT_FALSE(registry.Load<Model>(name, error)) << definition;
    EXPECT_NE(error.find(reason), std::string::npos) << definition << " -> " << error;
    std::filesystem::remove(root / "models" / (name + ".json"));
  }
}

}  // namespace
}  // namespace prowl
