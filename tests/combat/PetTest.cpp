// The pet summon on a headless world at 1/64 s frames: where the pet comes
// out and whom it follows, the replaced pet's single death body, and the
// summons that cannot work.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CombatFixture.h"
#include "combat/AttackTriggerC.h"
#include "combat/SpawnPetC.h"
#include "game/AllyAi.h"
#include "platform/core/Log.h"

namespace prowl::test {

// A pet's ally AI as the summon sees it; notes whether the master was set
// by the pet's first frame.
class PetAiStandIn : public Component, public AllyAi {
  PROWL_COMPONENT(PetAiStandIn, Component)
 public:
  Ref<Transform> master;
  bool masterAtStart = false;
  void Start() override { masterAtStart = static_cast<bool>(master); }
  Transform* Master() const override { return master.Get(); }
  void SetMaster(Transform* followed) override { master = Ref<Transform>(followed); }
  static void Register(TypeBuilder<PetAiStandIn>& t) { t.Field("master", &PetAiStandIn::master); }
};

// Strikes its target once, in its first Update: after the frame's Starts.
class LateStriker : public Component {
  PROWL_COMPONENT(LateStriker, Component)
 public:
  Ref<StatusC> target;
  void Update() override {
    if (StatusC* struck = target.Get()) struck->OnDamage(500, 0);
    target = {};
  }
  static void Register(TypeBuilder<LateStriker>&) {}
};

namespace {

class Pets : public CombatTest {
 protected:
  void SetUp() override {
    SceneObject& body = Template("PetBody");
    body.SetTag("Untagged");
    pet = &Template("Pet");
    pet->SetTag("Ally");
    pet->AddComponent<CapsuleCollider>().center = Vec3(0.f, 0.5f, 0.f);
    StatusC& status = pet->AddComponent<StatusC>();
    status.maxHealth = status.health = 50;
    status.deathBody = Ref<SceneObject>(body);
    pet->AddComponent<PetAiStandIn>();
    summoner = &Place("Spider", Vec3(0.f), "Player");
    summoner->GetTransform().SetEulerAngles(Vec3(0.f, 90.f, 0.f));
    controller = &summoner->AddComponent<AttackTriggerC>();
  }
  // A summon carrier as the controller spawns it: stamped with its shooter.
  SpawnPetC& Summon(const Vec3& at, SceneObject* shooter, const std::string& name = "Summon") {
    SceneObject& carrier = Place(name, at);
    carrier.AddComponent<BulletStatusC>().Setting(10, 10, "Player", shooter);
    SpawnPetC& summon = carrier.AddComponent<SpawnPetC>();
    summon.petPrefab = Ref<SceneObject>(*pet);
    return summon;
  }

  SceneObject* pet = nullptr;  // the template
  SceneObject* summoner = nullptr;
  AttackTriggerC* controller = nullptr;
};

TEST_F(Pets, ThePetComesAboveTheCarrierFacingAsItsSummonerAndFollowsIt) {
  const Ref<SceneObject> carrier = Handle(Summon(Vec3(1.f, 0.2f, 2.f), summoner));
  Frames(1);
  EXPECT_TRUE(Gone(carrier));
  const auto pets = LiveObjects("Pet");
  ASSERT_EQ(pets.size(), 1u);
  EXPECT_EQ(controller->pet.Get(), pets[0]);
  const Transform& placed = pets[0]->GetTransform();
  EXPECT_NEAR(glm::distance(placed.Position(), Vec3(1.f, 0.5f, 2.f)), 0.f, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(placed.Rotation(), summoner->GetTransform().Rotation())), 1.f, 1e-5f);
  const PetAiStandIn& ai = *pets[0]->GetComponent<PetAiStandIn>();
  EXPECT_EQ(ai.Master(), &summoner->GetTransform());
  EXPECT_TRUE(ai.masterAtStart);
}

// The first pet dies once whatever else strikes it in the frame of the
// second summon: before the summon starts, or later in that frame.
TEST_F(Pets, ASecondSummonReplacesThePetLeavingOneBody) {
  struct Case {
    const char* name;
    std::function<void(StatusC& first)> strike;
  };
  const Case cases[] = {
      {"unhurt", [](StatusC&) {}},
      {"struck down before the summon", [](StatusC& first) { first.OnDamage(500, 0); }},
      {"struck after the summon",
       [this](StatusC& first) {
         Place("Striker", Vec3(9.f)).AddComponent<LateStriker>().target = Ref<StatusC>(first);
       }},
      {"hurt before the summon", [](StatusC& first) { first.OnDamage(10, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (SceneObject* object : world.Objects()) {
      if (object->Name() == "Pet" || object->Name() == "PetBody" || object->Name() == "Striker") world.Destroy(*object);
    }
    controller->pet = {};
    Summon(Vec3(0.f, 0.f, 1.f), summoner);
    Frames(1);
    const Ref<SceneObject> first = controller->pet;
    ASSERT_TRUE(first);
    c.strike(*first->GetComponent<StatusC>());
    Summon(Vec3(0.f, 0.f, 1.f), summoner);
    Frames(3);
    EXPECT_TRUE(Gone(first));
    EXPECT_EQ(Live("PetBody"), 1);
    EXPECT_EQ(Live("Pet"), 1);
    ASSERT_TRUE(controller->pet);
    EXPECT_NE(controller->pet, first);
  }
}

TEST_F(Pets, ASummonThatCannotWorkSpawnsNothingAndItsCarrierGoes) {
  SceneObject& bare = Template("BarePet");
  bare.AddComponent<StatusC>();
  SceneObject& bystander = Place("Bystander", Vec3(5.f, 0.f, 0.f));
  struct Case {
    const char* name;
    std::function<void(SpawnPetC&)> spoil;
    const char* logged;
  };
  const Case cases[] = {
      {"Summon no shooter", [](SpawnPetC& s) { s.GetComponent<BulletStatusC>()->shooter = {}; }, "no shooter"},
      {"Summon no controller",
       [&](SpawnPetC& s) { s.GetComponent<BulletStatusC>()->shooter = Ref<SceneObject>(bystander); },
       "has no AttackTriggerC"},
      {"Summon no template", [](SpawnPetC& s) { s.petPrefab = {}; }, "no pet template"},
      {"Summon no ally AI", [&](SpawnPetC& s) { s.petPrefab = Ref<SceneObject>(bare); }, "has no AIfriendC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    SpawnPetC& summon = Summon(Vec3(0.f, 0.f, 1.f), summoner, c.name);
    c.spoil(summon);
    const Ref<SceneObject> carrier = Handle(summon);
    Frames(1);
    EXPECT_TRUE(Gone(carrier));
    EXPECT_EQ(Live("Pet") + Live("BarePet"), 0);
    EXPECT_FALSE(controller->pet);
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

}  // namespace
}  // namespace prowl::test
