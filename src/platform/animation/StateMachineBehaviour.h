#pragma once
// Behaviours attached to states of an animator controller: told when their
// state is entered, every frame while it lasts (not on the frames it is
// entered or left), and when it is left, with the state's info. They run in
// the animation pass, after the state machine has advanced.
//
// A behaviour type is a class deriving StateMachineBehaviour, named with
// PROWL_STATE_BEHAVIOUR(Type) in its body; its content-settable fields go in
// an optional `static void Register(TypeBuilder<Type>&)`, and
// PROWL_REGISTER_STATE_BEHAVIOUR(Type) in its .cpp makes it known by name:
//
//   class SoundBehavior : public StateMachineBehaviour {
//     PROWL_STATE_BEHAVIOUR(SoundBehavior)
//    public:
//     bool playOnEnter = true;
//     void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
//     static void Register(TypeBuilder<SoundBehavior>& t) { t.Field("playOnEnter", &SoundBehavior::playOnEnter); }
//   };
//
// Controllers hold one configured prototype per attached behaviour; every
// animator gets its own copies (fields copied through the registration).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/TypeRegistry.h"

namespace prowl {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual const char* TypeName() const = 0;

  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
};

struct BehaviourType {
  std::string name;
  const TypeInfo* fields = nullptr;
  std::function<std::unique_ptr<StateMachineBehaviour>()> create;
  // The behaviour as its own class, for the field accessors.
  std::function<void*(StateMachineBehaviour&)> self;

  // A new instance with the prototype's registered field values.
  std::unique_ptr<StateMachineBehaviour> Copy(StateMachineBehaviour& prototype) const;
};

bool RegisterBehaviourType(BehaviourType type);
const BehaviourType* FindBehaviourType(std::string_view name);

template <class T>
BehaviourType MakeBehaviourType() {
  BehaviourType type;
  type.name = T::kTypeName;
  if constexpr (RecordType<T>) {
    type.fields = &RecordTypeOf<T>();
  } else {
    static const TypeInfo bare = [] {
      TypeInfo info;
      info.name = T::kTypeName;
      return info;
    }();
    type.fields = &bare;
  }
  type.create = [] { return std::unique_ptr<StateMachineBehaviour>(new T()); };
  type.self = [](StateMachineBehaviour& behaviour) -> void* { return static_cast<T*>(&behaviour); };
  return type;
}

}  // namespace prowl

#define PROWL_STATE_BEHAVIOUR(Type_)                          \
 public:                                                      \
  static constexpr const char* kTypeName = #Type_;            \
  const char* TypeName() const override { return kTypeName; } \
                                                              \
 private:

#define PROWL_REGISTER_STATE_BEHAVIOUR(Type_)                 \
  [[maybe_unused]] static const bool kProwlBehaviour##Type_ = \
      ::prowl::RegisterBehaviourType(::prowl::MakeBehaviourType<Type_>())
