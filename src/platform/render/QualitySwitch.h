#pragma once
// Switches the other components of its object on at the graphics quality
// levels that have `feature` and off at the rest: the dust, motes and other
// extras a scene adds only where the machine can afford them. Follows a
// change of level from the next frame.

#include <string>

#include "platform/core/Component.h"

namespace prowl {

struct QualityLevel;

class QualitySwitch : public Component {
  PROWL_COMPONENT(QualitySwitch, Component)

 public:
  // A switch of the quality levels: "grass", "ambientParticles", "sway",
  // "waterShading", "terrainShading", "sunDisc", "toneMapping", "blobShadows".
  std::string feature = "ambientParticles";

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<QualitySwitch>& t);

 private:
  void Apply();

  const QualityLevel* applied_ = nullptr;  // the level last applied
};

}  // namespace prowl
