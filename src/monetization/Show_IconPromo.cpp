/*
 * Lends this object's image to the world's shared Icon_CrossPromo while enabled and passes clicks
 * on to it; without an Icon_CrossPromo, nothing happens.
 */
#include "monetization/Show_IconPromo.h"

#include "game/SharedInstance.h"
#include "monetization/Icon_CrossPromo.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace prowl {

void Show_IconPromo::Awake() {
  // The last instance to wake replaces an earlier one as the shared one.
  SharedInstance<Show_IconPromo>::Of(GetWorld()) = this;
  Log(Object().Path());
}

void Show_IconPromo::OnEnable() {
  if (Icon_CrossPromo* icons = SharedInstance<Icon_CrossPromo>::Of(GetWorld()).Get()) icons->showPopUp(IconImage.Get());
}

void Show_IconPromo::OnDisable() {
  if (Icon_CrossPromo* icons = SharedInstance<Icon_CrossPromo>::Of(GetWorld()).Get()) icons->destroyPopUp();
}

void Show_IconPromo::Showgame() {
  // storeLinkNo is read at the click, so it must match the icon on screen by then.
  if (Icon_CrossPromo* icons = SharedInstance<Icon_CrossPromo>::Of(GetWorld()).Get()) icons->playLink(storeLinkNo);
}

void Show_IconPromo::Register(TypeBuilder<Show_IconPromo>& t) {
  t.Field("IconImage", &Show_IconPromo::IconImage)
      .Field("storeLinkNo", &Show_IconPromo::storeLinkNo)
      .Method("Showgame", &Show_IconPromo::Showgame);
}

PROWL_REGISTER_COMPONENT(Show_IconPromo);

}  // namespace prowl
