/*
 * Decides from one stored number whether the notice is up, and lets its controls open the policy
 * page, record consent or quit.
 */
#include "frontend/privacy.h"

#include "frontend/ConfiguredLink.h"
#include "missions/StoredKeys.h"
#include "platform/core/SceneObject.h"
#include "platform/net/App.h"
#include "platform/prefs/Prefs.h"

namespace prowl {

void privacy::Start() {
  // An absent key reads as the default, so it counts as pending; a stored 2 from Agree makes this
  // false at the next Start.
  const bool pending = Prefs::Of(GetWorld()).GetInt(stored::kPolicy, stored::kPolicyDefault) == stored::kPolicyDefault;
  if (SceneObject* panel = priv_Policy.Get()) panel->SetActive(pending);
}

void privacy::link() { OpenConfiguredLink(GetWorld(), "links.privacy"); }

void privacy::Agree() { Prefs::Of(GetWorld()).SetInt(stored::kPolicy, kAgreed); }

void privacy::Exit() { App::Of(GetWorld()).RequestQuit(); }

void privacy::Register(TypeBuilder<privacy>& t) {
  t.Field("priv_Policy", &privacy::priv_Policy);
  t.Method("link", &privacy::link).Method("Agree", &privacy::Agree).Method("Exit", &privacy::Exit);
}

PROWL_REGISTER_COMPONENT(privacy);

}  // namespace prowl
