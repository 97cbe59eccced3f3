#pragma once
// A timed self-removal (DestroyObjectC): it schedules its object's removal
// when it starts. Switching the component off later leaves that removal due;
// the mission actions do so when the player picks a carcass up.

namespace prowl {

class TimedRemoval {
 public:
  static constexpr const char* kPartnerName = "timed removal";

 protected:
  // Virtual so a found removal can be switched off through its component.
  virtual ~TimedRemoval() = default;
};

}  // namespace prowl
