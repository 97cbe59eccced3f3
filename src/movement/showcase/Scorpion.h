#pragma once
// Drives the showcase scorpion's state machine from the keyboard, every
// frame, by booleans: 1 idles, 2 to 5 are its four attacks, 6 flinches,
// 7 dies, the down arrow walks, left and right turn. After an attack or a
// flinch the routine "idle" brings it back to idle 0.5 s after the key was
// last held (a held key starts the wait again every frame).

#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

namespace prowl {

class Animator;

class Scorpion : public Component {
  PROWL_COMPONENT(Scorpion, Component)
 public:
  static constexpr double kBackToIdle = 0.5;  // (s)

  Ref<Animator> scorpion;  // the model's; found in the children when empty

  Routine idle();

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<Scorpion>& t);

  // One key of the table: what it sets true, what false (up to six, the
  // rest null), and whether the routine "idle" follows. The table is uneven
  // on purpose: each key clears only the booleans listed for it.
  struct KeyRow {
    KeyCode key;
    const char* on;
    const char* off[6];
    bool backToIdle;
  };

 private:
  void Apply(const KeyRow& row);
};

}  // namespace prowl
