#pragma once
// The cross-promotion icon on screen (the shop's): while enabled it shows
// the icon Icon_CrossPromo draws; its click opens that game.

#include "platform/core/Component.h"

namespace prowl {

class Image;

class Show_IconPromo : public Component {
  PROWL_COMPONENT(Show_IconPromo, Component)
 public:
  Ref<Image> IconImage;
  int storeLinkNo = 0;  // the icon shown

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Showgame();

  static void Register(TypeBuilder<Show_IconPromo>& t);
};

}  // namespace prowl
