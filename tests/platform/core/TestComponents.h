#pragma once
// Small components that record what the engine calls, for the core tests.

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace prowl::test {

// Every call lands here as "name:Hook".
inline std::vector<std::string>& Calls() {
  // The function is inline, so all source files of the program share this one list. It lives until
  // exit and is not cleared here; a test that compares it must empty it first.
  static std::vector<std::string> calls;
  return calls;
}

class Recorder : public Component {
  PROWL_COMPONENT(Recorder, Component)
 public:
  std::string label = "r";
  int updates = 0;
  int fixedUpdates = 0;
  int hits = 0;
  int lastHit = 0;
  Vec3 lastDirection{0.f};
  int* updateSink = nullptr;  // counts updates beyond the component's life

  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override {
    ++updates;
    if (updateSink) ++*updateSink;
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

  void Hit() { ++hits; }
  void HitBy(int amount) {
    hits += amount;
    lastHit = amount;
  }
  void Flinch(Vec3 direction) { lastDirection = direction; }
  // Answers whether the hit was taken: at most 5 in all.
  bool TakeHit(int amount) {
    if (hits + amount > 5) return false;
    hits += amount;
    return true;
  }
  int Total() { return hits; }

  static void Register(TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label);
    t.Method("Hit", &Recorder::Hit).Method("HitBy", &Recorder::HitBy).Method("Flinch", &Recorder::Flinch);
    t.Method("TakeHit", &Recorder::TakeHit).Method("Total", &Recorder::Total);
  }

 private:
  // The label is read at the time of the call, so hooks that ran before a test changed it appear
  // under "r".
  void Record(const char* hook) { Calls().push_back(label + ":" + hook); }
};

}  // namespace prowl::test
