#pragma once
// Weak handles with generations. Every scene object, transform and component
// owns a slot in one process-wide table (main thread only); a `Ref<T>` holds
// the slot index and generation and reads as null once its target is freed,
// which happens when a removal takes effect at the end of the frame.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace prowl {

class Handled;

struct HandleId {
  uint32_t index = 0;  // 0 is the null slot
  uint32_t generation = 0;

  bool operator==(const HandleId&) const = default;
  uint64_t Key() const { return (static_cast<uint64_t>(generation) << 32) | index; }
};

class HandleTable {
 public:
  static HandleId Acquire(Handled* target);
  static void Release(HandleId id);
  static Handled* Resolve(HandleId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.target : nullptr;
  }

 private:
  struct Slot {
    Handled* target = nullptr;
    uint32_t generation = 0;
    uint32_t nextFree = 0;
  };
  static std::vector<Slot>& Slots();
  static uint32_t& FreeHead();
};

// Base of everything a Ref can point at. Not copyable: identity matters.
class Handled {
 public:
  Handled() : handle_(HandleTable::Acquire(this)) {}
  virtual ~Handled() { HandleTable::Release(handle_); }
  Handled(const Handled&) = delete;
  Handled& operator=(const Handled&) = delete;

  HandleId Handle() const { return handle_; }

 private:
  HandleId handle_;
};

// Untyped part of Ref<T>; fields of Ref type are visited through it.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Handled* target) : id_(target ? target->Handle() : HandleId{}) {}

  HandleId Id() const { return id_; }
  void SetId(HandleId id) { id_ = id; }
  Handled* GetHandled() const { return HandleTable::Resolve(id_); }
  bool IsNull() const { return GetHandled() == nullptr; }
  // True when the ref was set to something, even if that target is gone now.
  bool WasSet() const { return id_.index != 0; }

 protected:
  HandleId id_;
};

template <class T>
class Ref : public RefBase {
 public:
  using Target = T;

  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(target) {}
  Ref(T& target) : RefBase(&target) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) {
    id_ = other.Id();
  }

  T* Get() const { return static_cast<T*>(GetHandled()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }
};

}  // namespace prowl
