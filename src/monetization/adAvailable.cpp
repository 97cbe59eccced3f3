#include "monetization/adAvailable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace prowl {

namespace {
bool Waiting(AdAvailability marker) { return marker != AdAvailability::Loaded; }
}  // namespace

void adAvailable::Update() {
  Button* button = GetComponent<Button>();
  if (!button) return;
  if (EngineRewardLoaded == AdAvailability::Loaded || AdmobRewardLoaded == AdAvailability::Loaded ||
      FbRewardLoaded == AdAvailability::Loaded) {
    button->interactable = true;
  } else if (EngineRewardLoaded == AdAvailability::Failed && Waiting(AdmobRewardLoaded) && Waiting(FbRewardLoaded) &&
             Waiting(VungleRewardLoaded)) {
    button->interactable = false;
  }
}

Json adAvailable::Markers() {
  const auto name = [](AdAvailability marker) { return ValueCodec<AdAvailability>::Write(marker); };
  return Json{{"EngineRewardLoaded", name(EngineRewardLoaded)},
              {"AdmobRewardLoaded", name(AdmobRewardLoaded)},
              {"FbRewardLoaded", name(FbRewardLoaded)},
              {"VungleRewardLoaded", name(VungleRewardLoaded)}};
}

void adAvailable::Register(TypeBuilder<adAvailable>&) {}

PROWL_REGISTER_COMPONENT(adAvailable);

}  // namespace prowl
