/*
 * Hands out handle slots and takes them back through a free list, bumping a slot's generation on
 * release so that older ids no longer match once the slot is reused.
 */
#include "platform/core/Handle.h"

namespace prowl {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
  // Never freed: objects destroyed during static teardown still release slots.
  static auto* slots = new std::vector<Slot>(1);  // slot 0 stays null
  return *slots;
}

uint32_t& HandleTable::FreeHead() {
  static uint32_t head = 0;
  return head;
}

HandleId HandleTable::Acquire(Handled* target) {
  auto& slots = Slots();
  uint32_t& head = FreeHead();
  uint32_t index;
  // The slot released last is reused first. A head of 0 means none is free, as slot 0 is never
  // released.
  if (head != 0) {
    index = head;
    head = slots[index].nextFree;
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  Slot& slot = slots[index];
  slot.target = target;
  slot.nextFree = 0;
  return {index, slot.generation};
}

void HandleTable::Release(HandleId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return;
  Slot& slot = slots[id.index];
  slot.target = nullptr;
  ++slot.generation;
  slot.nextFree = FreeHead();
  FreeHead() = id.index;
}

}  // namespace prowl
