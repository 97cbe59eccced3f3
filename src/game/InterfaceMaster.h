#pragma once
// The player's interface master (UiMasterC), which owns the player's window
// canvases (status, inventory, skills, health bars).

namespace prowl {

class InterfaceMaster {
 public:
  static constexpr const char* kPartnerName = "interface master";

  // Removes every canvas it made (the player's death).
  virtual void DestroyAllUi() = 0;

 protected:
  ~InterfaceMaster() = default;
};

}  // namespace prowl
