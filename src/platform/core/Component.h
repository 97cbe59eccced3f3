#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle (see docs/engine-model.md): Awake when the object is first active,
// then OnEnable; Start before the first Update; OnDisable when switched off,
// deactivated or removed; OnDestroy on removal. A component type declares
// itself with PROWL_COMPONENT(Type, Base) in its class body and registers its
// fields, methods and routines in `static void Register(TypeBuilder<Type>&)`.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/GameTime.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Message.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"

namespace prowl {

class SceneObject;
class Transform;
class World;
struct TypeInfo;
using Json = nlohmann::json;

// Contact data handed over by the physics layer.
class Collider;
struct Collision;
struct ControllerColliderHit;

class Component : public Handled {
 public:
  Component() = default;
  ~Component() override = default;

  virtual const TypeInfo& Type() const = 0;

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  World& GetWorld() const;
  const std::string& Name() const;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  // Switched-off components get no per-frame calls and no Start until enabled.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return live_; }
  bool IsRemovalPending() const { return removalPending_; }

  template <class T>
  T* GetComponent() const;

  // Lifecycle and frame hooks; override what the behaviour needs.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Run-time state beyond the registered fields, for `--dump scene` and
  // inspection (an animator's current states, a controller's flags); null when none.
  virtual Json DebugState() const { return nullptr; }

  // Physics contacts (delivered at each fixed step).
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

  // Routines. Starting one on an inactive or departing object logs and does nothing.
  RoutineHandle StartRoutine(Routine routine);
  // Starts a routine registered by name (TypeBuilder::Routine).
  RoutineHandle StartRoutine(std::string_view registeredName);
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(std::string_view registeredName);
  void StopAllRoutines();

  // Calls a registered method after `delay` game seconds (and then every
  // `interval` seconds; at most once a frame, an interval <= 0 means every frame).
  void Invoke(std::string_view method, double delay);
  void InvokeRepeating(std::string_view method, double delay, double interval);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  bool SendMessage(std::string_view message, const MessageArg& arg = {},
                   SendOptions options = SendOptions::DontRequireReceiver) const;

  // World shortcuts.
  const GameTime& Time() const;
  Random& Rng() const;

 private:
  friend class World;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool removalPending_ = false;
};

}  // namespace prowl

#include "platform/core/TypeRegistry.h"

#define PROWL_COMPONENT(Type_, Base_)                                                        \
 public:                                                                                     \
  using Super = Base_;                                                                       \
  static constexpr const char* kTypeName = #Type_;                                           \
  static const ::prowl::TypeInfo& StaticType() { return ::prowl::ComponentTypeOf<Type_>(); } \
  const ::prowl::TypeInfo& Type() const override { return StaticType(); }                    \
                                                                                             \
 private:

// In the component's .cpp: makes the type known by name to content files.
#define PROWL_REGISTER_COMPONENT(Type_) \
  [[maybe_unused]] static const bool kProwlRegistered##Type_ = ::prowl::RegisterType(Type_::StaticType())

#include "platform/core/Component.inl"
