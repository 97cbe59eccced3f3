#pragma once
// The type registry: every component type and plain record names its fields,
// methods and named routines once. Content files, cloning, dumps, button
// bindings, messages and tests all go through it.
//
//   struct Elem {
//     PROWL_RECORD(Elem)
//     int fire = 0;
//     static void Register(TypeBuilder<Elem>& t) { t.Field("fire", &Elem::fire); }
//   };
//
//   class StatusC : public Component {
//     PROWL_COMPONENT(StatusC, Component)
//    public:
//     int maxHealth = 100;  // (points)
//     Elem elem;
//     void Flinch(Vec3 direction);
//     static void Register(TypeBuilder<StatusC>& t) {
//       t.Field("maxHealth", &StatusC::maxHealth).Field("elem", &StatusC::elem);
//       t.Method("Flinch", &StatusC::Flinch);
//     }
//   };
//   PROWL_REGISTER_COMPONENT(StatusC);   // in StatusC.cpp
//
// Field kinds: bool, int, float, std::string, Vec2/3/4, Quat, Color, enums
// (PROWL_ENUM), records, Ref<SceneObject>, Ref<Transform>, Ref<SomeComponent>,
// AssetRef<SomeAsset>, std::array<T, N>, std::vector<T> and std::optional<T> of
// any of these.

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Message.h"
#include "platform/core/Routine.h"

namespace prowl {

using Json = nlohmann::json;

class Component;
class SceneObject;
class Transform;
struct TypeInfo;

// Looks up what a reference written in content names. The scene loader gives
// one that knows the scene being built; WorldRefResolver serves live worlds.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  virtual SceneObject* ResolveObject(const std::string& path, std::string& error) = 0;
  virtual SceneObject* ResolveTemplate(const std::string& name, std::string& error) = 0;
  virtual std::shared_ptr<Asset> ResolveAsset(std::string_view kind, const std::string& name, std::string& error) = 0;
};

// One segment of a JSON pointer, escaped as RFC 6901 asks ("~" and "/").
std::string EscapePointerSegment(std::string_view segment);

// State of one read: where in the document we are and the first error.
struct ReadContext {
  // Starts null, and SetField also accepts a missing resolver, so code that reads references
  // cannot assume one is set.
  RefResolver* resolver = nullptr;
  std::string pointer;       // JSON pointer of the value being read
  std::string error;         // reason of the first failure
  // Kept apart from pointer, because the Scopes unwind as the failed read returns and pointer then
  // no longer names the failing value.
  std::string errorPointer;  // where it happened

  // Returns bool so that a codec can fail in one step with "return context.Fail(...)", handing its
  // own caller the false that stops the read.
  bool Fail(std::string reason);

  // Adds one segment to the pointer for the life of a block: inside "/elems", index 2 makes it
  // "/elems/2". Tying this to a destructor keeps the pointer right on early returns too. Scopes
  // must end in the reverse order of their creation, and copying is deleted because a second
  // destructor run would undo the same segment twice.
  class Scope {
   public:
    Scope(ReadContext& context, std::string_view segment);
    Scope(ReadContext& context, size_t index);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ReadContext& context_;
    size_t previousLength_;
  };
};

using RefVisitor = std::function<void(RefBase&)>;

// How values of one C++ type are read from content, written out, copied and
// searched for references.
class ValueType {
 public:
  // The void pointers carry no type check. Each must point to an object of exactly the C++ type
  // this ValueType was made for, since the implementation casts them straight back.
  virtual ~ValueType() = default;
  virtual std::string Name() const = 0;
  // The enum, asset, list and array codecs build their result aside and assign it only on success,
  // so a failed read leaves the old value in place.
  virtual bool Read(void* value, const Json& json, ReadContext& context) const = 0;
  virtual Json Write(const void* value) const = 0;
  virtual void Copy(void* destination, const void* source) const = 0;
  virtual bool HasRefs() const = 0;
  // The visitor gets the stored reference itself, not a copy, so it can change where the reference
  // points.
  virtual void VisitRefs(void* value, const RefVisitor& visit) const = 0;
};

struct FieldInfo {
  std::string name;
  const ValueType* type = nullptr;
  // Address of the field in an instance (a Component* for components).
  std::function<void*(void*)> access;
  // Numbers content may give, when bounded (TypeBuilder::Range).
  std::optional<std::pair<double, double>> range;
};

// None marks a method without a parameter. The other kinds are the parameter types that
// ParamKindOf accepts, and a type outside that list stops compilation.
enum class ParamKind { None, Bool, Int, Float, String, Vector3, Object };

struct MethodInfo {
  std::string name;
  uint32_t id = 0;  // MessageNames id
  // Describes the parameter to callers and error texts. The call function does its own conversion
  // and does not consult this field.
  ParamKind param = ParamKind::None;
  // Calls the method; false (with a reason) when the argument does not fit.
  std::function<bool(Component&, const MessageArg&, std::string& error)> call;
};

struct RoutineInfo {
  std::string name;
  // Calls the member function on the given component, which must really be of the registered type,
  // and hands back the Routine it returned.
  std::function<Routine(Component&)> start;
};

struct TypeInfo {
  std::string name;
  // Stays null for records, and for components whose Super is Component itself, as InheritFrom is
  // not called for them.
  const TypeInfo* base = nullptr;
  // Also tells what an instance pointer must be: a Component* when true, a pointer to the record
  // itself when false.
  bool isComponent = false;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<RoutineInfo> routines;
  // Empty for records and abstract components, so test it before calling; calling an empty
  // std::function throws.
  std::function<std::unique_ptr<Component>()> create;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const MethodInfo* FindMethod(uint32_t messageId) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
  const RoutineInfo* FindRoutine(std::string_view routineName) const;
  bool IsA(const TypeInfo& other) const;
  bool HasRefs() const;
};

// Makes a type findable by name; true so it can initialise a static.
bool RegisterType(const TypeInfo& type);
// Neither RecordTypeOf nor ComponentTypeOf calls RegisterType, so building an info does not by
// itself make the type findable by name.
const TypeInfo* FindType(std::string_view name);
std::vector<const TypeInfo*> AllTypes();

// Reading and writing whole instances by their fields.
bool ReadFields(const TypeInfo& type, void* instance, const Json& json, ReadContext& context);
Json WriteFields(const TypeInfo& type, const void* instance);
// Both pointers must be instances of the given type, in the form that FieldInfo::access expects.
// Members that were not registered have no entry in the info and cannot be reached through it.
void CopyFields(const TypeInfo& type, void* destination, const void* source);
void VisitRefs(const TypeInfo& type, void* instance, const RefVisitor& visit);

// Field access by name on a component, for tests and tools.
bool SetField(Component& component, std::string_view field, const Json& value, RefResolver* resolver = nullptr,
              std::string* error = nullptr);
Json GetField(const Component& component, std::string_view field);

// Calls a registered method by name; false with a log line when there is none
// or the argument does not fit.
bool CallMethod(Component& component, std::string_view method, const MessageArg& arg = {});

// ---- enumerations ---------------------------------------------------------

struct EnumTable {
  std::string name;
  // Pairs of content name and number. The numbers must match the enumerators, because the enum
  // codec casts between the two directly.
  std::vector<std::pair<std::string, int>> members;
};

// Declares the members of an enumeration, beside it:
//   enum class Elementala { Normal, Fire };
//   PROWL_ENUM(Elementala, {"Normal", 0}, {"Fire", 1})
#define PROWL_ENUM(Enum_, ...)                                    \
  inline const ::prowl::EnumTable& DescribeEnum(Enum_*) {         \
    static const ::prowl::EnumTable table{#Enum_, {__VA_ARGS__}}; \
    return table;                                                 \
  }

#define PROWL_RECORD(Type_) \
 public:                    \
  static constexpr const char* kTypeName = #Type_;

// ---- value codecs -----------------------------------------------------------

template <class T, class Enable = void>
struct ValueCodec;  // no codec: the type cannot be a registered field

#define PROWL_DECLARE_CODEC(Type_, Name_)                                   \
  template <>                                                               \
  struct ValueCodec<Type_> {                                                \
    static std::string Name() { return Name_; }                             \
    static bool Read(Type_& value, const Json& json, ReadContext& context); \
    static Json Write(const Type_& value);                                  \
    static bool HasRefs() { return false; }                                 \
    static void VisitRefs(Type_&, const RefVisitor&) {}                     \
  };

// Of the types listed here, only bool, int, float, std::string and Vec3 can also be method
// parameters; the others work as fields only.
PROWL_DECLARE_CODEC(bool, "bool")
PROWL_DECLARE_CODEC(int, "int")
PROWL_DECLARE_CODEC(float, "float")
PROWL_DECLARE_CODEC(double, "double")
PROWL_DECLARE_CODEC(std::string, "string")
PROWL_DECLARE_CODEC(Vec2, "vec2")
PROWL_DECLARE_CODEC(Vec3, "vec3")
PROWL_DECLARE_CODEC(Vec4, "vec4")
PROWL_DECLARE_CODEC(Quat, "quat")
PROWL_DECLARE_CODEC(Color, "color")
#undef PROWL_DECLARE_CODEC

namespace registry_detail {
bool ReadEnum(int& value, const EnumTable& table, const Json& json, ReadContext& context);
Json WriteEnum(int value, const EnumTable& table);
bool ReadObjectRef(RefBase& ref, const Json& json, ReadContext& context);
bool ReadTransformRef(RefBase& ref, const Json& json, ReadContext& context);
bool ReadComponentRef(RefBase& ref, const TypeInfo& type, const Json& json, ReadContext& context);
Json WriteRef(const RefBase& ref);
bool ReadAsset(std::shared_ptr<Asset>& asset, std::string_view kind, const Json& json, ReadContext& context);
bool ExpectArray(const Json& json, ReadContext& context);
}  // namespace registry_detail

// An enum meets this only if PROWL_ENUM was used in its own namespace, where argument-dependent
// lookup finds DescribeEnum. Without it the enum has no codec, and registering such a field does
// not compile.
template <class E>
concept RegisteredEnum = std::is_enum_v<E> && requires(E* e) {
  { DescribeEnum(e) } -> std::same_as<const EnumTable&>;
};

template <RegisteredEnum E>
struct ValueCodec<E> {
  // The null pointer only selects the overload by its type; DescribeEnum never dereferences it.
  static const EnumTable& Table() { return DescribeEnum(static_cast<E*>(nullptr)); }
  static std::string Name() { return Table().name; }
  static bool Read(E& value, const Json& json, ReadContext& context) {
    int raw = static_cast<int>(value);
    if (!registry_detail::ReadEnum(raw, Table(), json, context)) return false;
    value = static_cast<E>(raw);
    return true;
  }
  static Json Write(const E& value) { return registry_detail::WriteEnum(static_cast<int>(value), Table()); }
  static bool HasRefs() { return false; }
  static void VisitRefs(E&, const RefVisitor&) {}
};

// Declared ahead because the RecordType concept names it before its definition.
template <class T>
class TypeBuilder;

template <class T>
concept RecordType = !std::is_base_of_v<Component, T> && requires(TypeBuilder<T> & builder) {
  T::Register(builder);
  T::kTypeName;
};

// Declared before the codec that uses it; the body has to wait until TypeBuilder is defined.
template <RecordType T>
const TypeInfo& RecordTypeOf();

template <RecordType T>
struct ValueCodec<T> {
  static std::string Name() { return RecordTypeOf<T>().name; }
  static bool Read(T& value, const Json& json, ReadContext& context) {
    return ReadFields(RecordTypeOf<T>(), &value, json, context);
  }
  static Json Write(const T& value) { return WriteFields(RecordTypeOf<T>(), &value); }
  static bool HasRefs() { return RecordTypeOf<T>().HasRefs(); }
  // The prowl:: prefix is needed: an unqualified VisitRefs would find this struct's own member and
  // hide the namespace function.
  static void VisitRefs(T& value, const RefVisitor& visit) { prowl::VisitRefs(RecordTypeOf<T>(), &value, visit); }
};

template <class T>
struct ValueCodec<Ref<T>> {
  // SceneObject and Transform get branches of their own. The discarded branches are not
  // instantiated, so neither class needs a kTypeName or StaticType here.
  static std::string Name() {
    if constexpr (std::is_same_v<T, SceneObject>) return "object";
    else if constexpr (std::is_same_v<T, Transform>) return "transform";
    else return "ref<" + std::string(T::kTypeName) + ">";
  }
  static bool Read(Ref<T>& value, const Json& json, ReadContext& context) {
    if constexpr (std::is_same_v<T, SceneObject>) return registry_detail::ReadObjectRef(value, json, context);
    else if constexpr (std::is_same_v<T, Transform>) return registry_detail::ReadTransformRef(value, json, context);
    else return registry_detail::ReadComponentRef(value, T::StaticType(), json, context);
  }
  static Json Write(const Ref<T>& value) { return registry_detail::WriteRef(value); }
  static bool HasRefs() { return true; }
  // The walk through lists, arrays and records ends here, where the visitor is finally called.
  static void VisitRefs(Ref<T>& value, const RefVisitor& visit) { visit(value); }
};

template <class T>
struct ValueCodec<AssetRef<T>> {
  static std::string Name() { return "asset<" + std::string(T::kKind) + ">"; }
  static bool Read(AssetRef<T>& value, const Json& json, ReadContext& context) {
    std::shared_ptr<Asset> asset;
    if (!registry_detail::ReadAsset(asset, T::kKind, json, context)) return false;
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (asset && !typed) return context.Fail("asset is not a " + std::string(T::kKind));
    value = AssetRef<T>(std::move(typed));
    return true;
  }
  static Json Write(const AssetRef<T>& value) { return value ? Json(std::string(value.Name())) : Json(nullptr); }
  static bool HasRefs() { return false; }
  static void VisitRefs(AssetRef<T>&, const RefVisitor&) {}
};

template <class T>
struct ValueCodec<std::vector<T>> {
  static std::string Name() { return "list<" + ValueCodec<T>::Name() + ">"; }
  static bool Read(std::vector<T>& value, const Json& json, ReadContext& context) {
    if (!registry_detail::ExpectArray(json, context)) return false;
    // The new list replaces the old one entirely: reading [5] over [1, 2] gives [5], and reading
    // [] gives an empty list.
    std::vector<T> result;
    result.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
      // Lives for one pass of the loop, so the index is gone from the pointer before the next one
      // is added.
      ReadContext::Scope scope(context, i);
      // Each element starts from its defaults, never from the old list's element at the same
      // index.
      T element{};
      if (!ValueCodec<T>::Read(element, json[i], context)) return false;
      result.push_back(std::move(element));
    }
    value = std::move(result);
    return true;
  }
  static Json Write(const std::vector<T>& value) {
    Json out = Json::array();
    for (const auto& element : value) out.push_back(ValueCodec<T>::Write(element));
    return out;
  }
  static bool HasRefs() { return ValueCodec<T>::HasRefs(); }
  static void VisitRefs(std::vector<T>& value, const RefVisitor& visit) {
    // Elements of std::vector<bool> are proxies that cannot bind to auto&. A bool holds no
    // references, so skipping the loop loses nothing.
    if constexpr (!std::is_same_v<T, bool>) {
      for (auto& element : value) ValueCodec<T>::VisitRefs(element, visit);
    }
  }
};

// A value that may be absent (not the same as empty): null in content and dumps.
template <class T>
struct ValueCodec<std::optional<T>> {
  static std::string Name() { return "optional<" + ValueCodec<T>::Name() + ">"; }
  static bool Read(std::optional<T>& value, const Json& json, ReadContext& context) {
    if (json.is_null()) {
      value.reset();
      return true;
    }
    T present = value.value_or(T{});
    if (!ValueCodec<T>::Read(present, json, context)) return false;
    value = std::move(present);
    return true;
  }
  static Json Write(const std::optional<T>& value) { return value ? ValueCodec<T>::Write(*value) : Json(nullptr); }
  static bool HasRefs() { return ValueCodec<T>::HasRefs(); }
  static void VisitRefs(std::optional<T>& value, const RefVisitor& visit) {
    if (value) ValueCodec<T>::VisitRefs(*value, visit);
  }
};

// Fixed-size arrays: content may give fewer elements (the rest keep their
// defaults) but not more.
template <class T, size_t N>
struct ValueCodec<std::array<T, N>> {
  static std::string Name() { return "array<" + ValueCodec<T>::Name() + "," + std::to_string(N) + ">"; }
  static bool Read(std::array<T, N>& value, const Json& json, ReadContext& context) {
    if (!registry_detail::ExpectArray(json, context)) return false;
    if (json.size() > N) {
      return context.Fail("has " + std::to_string(json.size()) + " elements, at most " + std::to_string(N) +
                          " allowed");
    }
    std::array<T, N> result = value;
    for (size_t i = 0; i < json.size(); ++i) {
      ReadContext::Scope scope(context, i);
      if (!ValueCodec<T>::Read(result[i], json[i], context)) return false;
    }
    value = std::move(result);
    return true;
  }
  static Json Write(const std::array<T, N>& value) {
    Json out = Json::array();
    for (const auto& element : value) out.push_back(ValueCodec<T>::Write(element));
    return out;
  }
  static bool HasRefs() { return ValueCodec<T>::HasRefs(); }
  static void VisitRefs(std::array<T, N>& value, const RefVisitor& visit) {
    for (auto& element : value) ValueCodec<T>::VisitRefs(element, visit);
  }
};

// Joins the untyped ValueType interface to the static codec of T. It has no state, so one shared
// object per T is enough.
template <class T>
class ValueTypeOfImpl final : public ValueType {
 public:
  std::string Name() const override { return ValueCodec<T>::Name(); }
  bool Read(void* value, const Json& json, ReadContext& context) const override {
    return ValueCodec<T>::Read(*static_cast<T*>(value), json, context);
  }
  Json Write(const void* value) const override { return ValueCodec<T>::Write(*static_cast<const T*>(value)); }
  void Copy(void* destination, const void* source) const override {
    *static_cast<T*>(destination) = *static_cast<const T*>(source);
  }
  bool HasRefs() const override { return ValueCodec<T>::HasRefs(); }
  void VisitRefs(void* value, const RefVisitor& visit) const override {
    ValueCodec<T>::VisitRefs(*static_cast<T*>(value), visit);
  }
};

template <class T>
const ValueType& ValueTypeOf() {
  // One object per T that lives until the program ends, which lets FieldInfo keep its bare
  // address.
  static const ValueTypeOfImpl<T> type;
  return type;
}

// ---- builders ---------------------------------------------------------------

namespace registry_detail {
template <class A>
constexpr ParamKind ParamKindOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) return ParamKind::Bool;
  else if constexpr (std::is_same_v<D, int>) return ParamKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ParamKind::Float;
  else if constexpr (std::is_same_v<D, std::string>) return ParamKind::String;
  else if constexpr (std::is_same_v<D, Vec3>) return ParamKind::Vector3;
  else if constexpr (std::is_same_v<D, Ref<SceneObject>>) return ParamKind::Object;
  else
    static_assert(sizeof(D) == 0,
                  "a method takes no argument or one of: bool, int, float, std::string, Vec3, Ref<SceneObject>");
}

// Converts a message argument to the parameter type; ints widen to floats.
template <class A>
bool ConvertArg(const MessageArg& arg, std::remove_cvref_t<A>& out) {
  using D = std::remove_cvref_t<A>;
  // An exact type match is tried first. D must be one of the alternatives of MessageArg, or
  // std::get_if does not compile.
  if (const D* exact = std::get_if<D>(&arg)) {
    out = *exact;
    return true;
  }
  // The only conversion allowed: an int 3 reaches a float parameter as 3.0f. A float given to an
  // int parameter, or a bool given to either, is refused.
  if constexpr (std::is_same_v<D, float>) {
    if (const int* whole = std::get_if<int>(&arg)) {
      out = static_cast<float>(*whole);
      return true;
    }
  }
  return false;
}

std::string ArgMismatch(const std::string& method, ParamKind expected, const MessageArg& given);
// The dropped answer of a method called by name.
void LogAnswer(const Component& self, const std::string& method, const Json& answer);
void AddMethod(TypeInfo& info, MethodInfo method);
void InheritFrom(TypeInfo& info, const TypeInfo& base);
}  // namespace registry_detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F, class C>
  TypeBuilder& Field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to this type or a base");
    info_.fields.push_back({std::move(name), &ValueTypeOf<F>(),
                            [member](void* instance) -> void* { return &(Cast(instance)->*member); }, std::nullopt});
    return *this;
  }
  // Bounds the number field registered last: content giving a value outside
  // least..most is refused (a count that would build for minutes).
  TypeBuilder& Range(double least, double most) {
    info_.fields.back().range = std::make_pair(least, most);
    return *this;
  }

  template <class C>
  TypeBuilder& Method(std::string name, void (C::*method)()) {
    static_assert(std::is_base_of_v<C, T>);
    MethodInfo info{name, MessageNames::Id(name), ParamKind::None, nullptr};
    // The argument is ignored, so a message that carries a value still calls a method that takes
    // none.
    info.call = [method](Component& self, const MessageArg&, std::string&) {
      (static_cast<T&>(self).*method)();
      return true;
    };
    registry_detail::AddMethod(info_, std::move(info));
    return *this;
  }

  template <class C, class A>
  TypeBuilder& Method(std::string name, void (C::*method)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    constexpr ParamKind kind = registry_detail::ParamKindOf<A>();
    MethodInfo info{name, MessageNames::Id(name), kind, nullptr};
    // Keeps its own copy of name for the error text, since the lambda outlives the registering
    // call.
    info.call = [method, name](Component& self, const MessageArg& arg, std::string& error) {
      // The parameter type must be default constructible. The method receives this local, so
      // changes made through a non-const reference parameter do not reach the sender.
      std::remove_cvref_t<A> value{};
      if (!registry_detail::ConvertArg<A>(arg, value)) {
        error = registry_detail::ArgMismatch(name, kind, arg);
        return false;
      }
      (static_cast<T&>(self).*method)(value);
      return true;
    };
    registry_detail::AddMethod(info_, std::move(info));
    return *this;
  }

  // A method that answers a value (`bool Progress(int)`): a call by name
  // (content, --call, a timeline, a message) drops the answer and writes it
  // to the log as "Path/Component.Method answered value".
  template <class C, class R>
  requires(!std::is_void_v<R>) TypeBuilder& Method(std::string name, R (C::*method)()) {
    static_assert(std::is_base_of_v<C, T>);
    MethodInfo info{name, MessageNames::Id(name), ParamKind::None, nullptr};
    info.call = [method, name](Component& self, const MessageArg&, std::string&) {
      registry_detail::LogAnswer(self, name, Json((static_cast<T&>(self).*method)()));
      return true;
    };
    registry_detail::AddMethod(info_, std::move(info));
    return *this;
  }

  template <class C, class R, class A>
  requires(!std::is_void_v<R>) TypeBuilder& Method(std::string name, R (C::*method)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    constexpr ParamKind kind = registry_detail::ParamKindOf<A>();
    MethodInfo info{name, MessageNames::Id(name), kind, nullptr};
    info.call = [method, name](Component& self, const MessageArg& arg, std::string& error) {
      std::remove_cvref_t<A> value{};
      if (!registry_detail::ConvertArg<A>(arg, value)) {
        error = registry_detail::ArgMismatch(name, kind, arg);
        return false;
      }
      registry_detail::LogAnswer(self, name, Json((static_cast<T&>(self).*method)(value)));
      return true;
    };
    registry_detail::AddMethod(info_, std::move(info));
    return *this;
  }

  template <class C>
  TypeBuilder& Routine(std::string name, prowl::Routine (C::*routine)()) {
    static_assert(std::is_base_of_v<C, T>);
    info_.routines.push_back(
        {std::move(name), [routine](Component& self) { return (static_cast<T&>(self).*routine)(); }});
    return *this;
  }

  TypeInfo& Info() { return info_; }

 private:
  static T* Cast(void* instance) {
    if constexpr (std::is_base_of_v<Component, T>) {
      // The void pointer was made from a Component*, so it must become one again before the
      // downcast. Casting it straight to T would skip the pointer adjustment needed when Component
      // is not at the start of T.
      return static_cast<T*>(static_cast<Component*>(instance));
    } else {
      return static_cast<T*>(instance);
    }
  }
  TypeInfo& info_;
};

template <RecordType T>
const TypeInfo& RecordTypeOf() {
  // Built once, on the first call. T::Register must not call RecordTypeOf<T>() itself, as
  // re-entering a static's initialiser is undefined. Registering a std::vector<T> field is fine,
  // because Field only takes the address of its value type.
  static const TypeInfo info = [] {
    TypeInfo built;
    built.name = T::kTypeName;
    TypeBuilder<T> builder(built);
    T::Register(builder);
    return built;
  }();
  return info;
}

template <class T>
const TypeInfo& ComponentTypeOf() {
  static const TypeInfo info = [] {
    TypeInfo built;
    built.name = T::kTypeName;
    built.isComponent = true;
    if constexpr (!std::is_same_v<typename T::Super, Component>) {
      registry_detail::InheritFrom(built, T::Super::StaticType());
    }
    if constexpr (!std::is_abstract_v<T>) {
      built.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    if constexpr (requires(TypeBuilder<T> & builder) { T::Register(builder); }) {
      TypeBuilder<T> builder(built);
      T::Register(builder);
    }
    return built;
  }();
  return info;
}

}  // namespace prowl
