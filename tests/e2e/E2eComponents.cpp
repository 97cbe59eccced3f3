// Components the end-to-end scenes use: they record frames, input, random
// draws and calls in the preferences store and in fields the dumps show.

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"

namespace prowl::e2e {

class Scorer : public Component {
  PROWL_COMPONENT(Scorer, Component)
 public:
  int frames = 0;     // Updates seen
  int jumps = 0;      // frames in which "Jump" went down
  float roll = 0.f;   // drawn at Start from the world's random source
  std::string next;   // scene that Leave loads

  void Start() override { roll = Rng().Range(0.f, 1.f); }
  void Update() override {
    ++frames;
    if (Input::GetButtonDown("Jump")) ++jumps;
  }
  void AddScore(int amount) { Prefs::Instance().SetInt("Score", Prefs::Instance().GetInt("Score") + amount); }
  void Save() {
    Prefs::Instance().SetInt("frames", frames);
    Prefs::Instance().SetInt("jumps", jumps);
  }
  void Leave() { SceneManager::Of(GetWorld()).LoadScene(next); }

  static void Register(TypeBuilder<Scorer>& t) {
    t.Field("frames", &Scorer::frames).Field("jumps", &Scorer::jumps).Field("roll", &Scorer::roll);
    t.Field("next", &Scorer::next);
    t.Method("AddScore", &Scorer::AddScore).Method("Save", &Scorer::Save).Method("Leave", &Scorer::Leave);
  }
};
PROWL_REGISTER_COMPONENT(Scorer);

}  // namespace prowl::e2e
