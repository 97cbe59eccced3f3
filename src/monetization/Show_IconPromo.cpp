#include "monetization/Show_IconPromo.h"

#include "monetization/Icon_CrossPromo.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace prowl {

void Show_IconPromo::Awake() {
  ins = this;
  Log(Object().Path());
}

void Show_IconPromo::OnEnable() {
  if (Icon_CrossPromo* icons = Icon_CrossPromo::ins.Get()) icons->showPopUp(IconImage.Get());
}

void Show_IconPromo::OnDisable() {
  if (Icon_CrossPromo* icons = Icon_CrossPromo::ins.Get()) icons->destroyPopUp();
}

void Show_IconPromo::Showgame() {
  if (Icon_CrossPromo* icons = Icon_CrossPromo::ins.Get()) icons->playLink(storeLinkNo);
}

void Show_IconPromo::Register(TypeBuilder<Show_IconPromo>& t) {
  t.Field("IconImage", &Show_IconPromo::IconImage)
      .Field("storeLinkNo", &Show_IconPromo::storeLinkNo)
      .Method("Showgame", &Show_IconPromo::Showgame);
}

PROWL_REGISTER_COMPONENT(Show_IconPromo);

}  // namespace prowl
