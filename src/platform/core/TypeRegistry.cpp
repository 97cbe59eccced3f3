/*
 * Turns JSON content into typed instances and back, driven by tables of fields, methods and
 * routines, and keeps those tables findable by name in one process-wide map. A read starts at
 * ReadFields, which looks up the FieldInfo of a key, gets the member's address through its
 * accessor and hands the value to the field's ValueType; a nested record leads back into
 * ReadFields. The ReadContext travels along: Scope objects grow and shrink its pointer, and the
 * first failure fixes the reason and place while false is returned up the chain. References and
 * assets go through the context's resolver, so without one they can only be read as null. The map
 * holds plain pointers, so a registered TypeInfo must outlive its use.
 */
#include "platform/core/TypeRegistry.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace prowl {

// ---- read context -------------------------------------------------------------

bool ReadContext::Fail(std::string reason) {
  // Only the first reason is kept, so an outer reader that fails again on the way up cannot hide
  // the cause. The pointer must be copied here, because the Scope objects cut it back as the
  // callers return.
  if (error.empty()) {
    error = std::move(reason);
    errorPointer = pointer;
  }
  // The result is always false, so that readers can write "return context.Fail(...)".
  return false;
}

std::string EscapePointerSegment(std::string_view segment) {
  std::string out;
  // Works on one input character at a time, so the "~" of an escape just written is not escaped
  // again: "a/b~c" becomes "a~1b~0c".
  for (char c : segment) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// Remembers the pointer's length before adding its own segment. Reading "fire" inside "elem" gives
// "/elem/fire", and leaving the inner scope gives "/elem" again.
ReadContext::Scope::Scope(ReadContext& context, std::string_view segment)
    : context_(context), previousLength_(context.pointer.size()) {
  context_.pointer += '/';
  context_.pointer += EscapePointerSegment(segment);
}

// Digits need no escaping, so an array index is appended as it is.
ReadContext::Scope::Scope(ReadContext& context, size_t index)
    : context_(context), previousLength_(context.pointer.size()) {
  context_.pointer += '/';
  context_.pointer += std::to_string(index);
}

// Truncates instead of removing a segment, so scopes must end in the reverse order of their
// creation, as locals in nested blocks do.
ReadContext::Scope::~Scope() { context_.pointer.resize(previousLength_); }

// ---- registry -------------------------------------------------------------------

namespace {
// A function-local static exists from its first use, so types can register from static
// initialisers of other translation units in whatever order those run. The map is never deleted
// and so stays usable while other statics are destroyed. std::less<> lets FindType search by
// string_view without building a std::string.
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  static auto* types = new std::map<std::string, const TypeInfo*, std::less<>>();
  return *types;
}

const char* ParamKindName(ParamKind kind) {
  switch (kind) {
    case ParamKind::None: return "no argument";
    case ParamKind::Bool: return "bool";
    case ParamKind::Int: return "int";
    case ParamKind::Float: return "float";
    case ParamKind::String: return "string";
    case ParamKind::Vector3: return "vec3";
    case ParamKind::Object: return "object";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}
}  // namespace

// A second type under a name already taken is refused (false, with an error
// line): a test stand-in under a real component's name would replace it in content.
bool RegisterType(const TypeInfo& type) {
  // emplace leaves an existing entry alone, so the first registration stays in force. Registering
  // the same TypeInfo object again counts as success, which the pointer comparison detects.
  auto [it, inserted] = Types().emplace(type.name, &type);
  if (inserted || it->second == &type) return true;
  LogError("A second type registered under the name ", type.name,
           " is refused; give a test stand-in a name of its own");
  return false;
}

const TypeInfo* FindType(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

// The order is that of the names, since the map is sorted by key, and does not depend on which
// type registered first.
std::vector<const TypeInfo*> AllTypes() {
  std::vector<const TypeInfo*> all;
  for (const auto& [name, type] : Types()) all.push_back(type);
  return all;
}

// Base fields are found without walking the base chain, because InheritFrom has already copied
// them into this list. The pointer returned points into the vector, so it is valid only while the
// list does not change.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const FieldInfo& field : fields) {
    if (field.name == fieldName) return &field;
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(uint32_t messageId) const {
  for (const MethodInfo& method : methods) {
    if (method.id == messageId) return &method;
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
  for (const MethodInfo& method : methods) {
    if (method.name == methodName) return &method;
  }
  return nullptr;
}

const RoutineInfo* TypeInfo::FindRoutine(std::string_view routineName) const {
  for (const RoutineInfo& routine : routines) {
    if (routine.name == routineName) return &routine;
  }
  return nullptr;
}

// Compares addresses, not names, which works because there is one static TypeInfo for a type. A
// type counts as its own kind, and the walk ends at a type without a base.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    if (t == &other) return true;
  }
  return false;
}

// A record or container field answers for its contents, so a reference nested in a list of records
// is found too.
bool TypeInfo::HasRefs() const {
  for (const FieldInfo& field : fields) {
    if (field.type->HasRefs()) return true;
  }
  return false;
}

void registry_detail::AddMethod(TypeInfo& info, MethodInfo method) {
  // A derived type's method of the same name replaces the base's.
  for (MethodInfo& existing : info.methods) {
    if (existing.id == method.id) {
      // Overwrites in place: FindMethod returns the first match, so an appended override would
      // never be reached behind the base's entry.
      existing = std::move(method);
      return;
    }
  }
  info.methods.push_back(std::move(method));
}

// Has to run before the type's own Register, as ComponentTypeOf does it: the lists are assigned,
// so entries added earlier would be lost.
void registry_detail::InheritFrom(TypeInfo& info, const TypeInfo& base) {
  info.base = &base;
  info.fields = base.fields;
  info.methods = base.methods;
  info.routines = base.routines;
}

std::string registry_detail::ArgMismatch(const std::string& method, ParamKind expected, const MessageArg& given) {
  return method + " takes " + ParamKindName(expected) + ", was given " + MessageArgTypeName(given);
}

void registry_detail::LogAnswer(const Component& self, const std::string& method, const Json& answer) {
  Log(self.Object().Path(), "/", self.Type().name, ".", method, " answered ", answer.dump());
}

// ---- whole instances ----------------------------------------------------------

namespace {
std::string NumberText(double number) {
  // Whole numbers print without a fraction, so a bound of 200.0 reads "200" and 0.5 stays "0.5".
  // The 1e15 limit also keeps the cast well inside long long.
  if (number == std::floor(number) && std::abs(number) < 1e15) return std::to_string(static_cast<long long>(number));
  return Json(number).dump();
}

// Expects field.range to be set. Reads the stored value back through Write, so one check serves
// the different number types. For floats this matters at the edges: 0.1f is written as 0.1 and
// passes an upper bound of 0.1, whereas the float widened directly would be slightly above it. A
// value that is not written as a number passes unchecked.
bool InRange(const FieldInfo& field, const void* value, ReadContext& context) {
  const Json number = field.type->Write(value);
  const auto [least, most] = *field.range;
  if (!number.is_number() || (number.get<double>() >= least && number.get<double>() <= most)) return true;
  return context.Fail(field.name + " " + NumberText(number.get<double>()) + " is outside " + NumberText(least) +
                      " to " + NumberText(most));
}
}  // namespace

// Fields that the JSON does not mention keep the value they have, so defaults survive. Values are
// stored as they are read: after a failure the fields before it are already changed, and the
// caller must not take the instance as untouched. For a component, instance must be a Component*
// passed as void*, as the accessors cast it back from that.
bool ReadFields(const TypeInfo& type, void* instance, const Json& json, ReadContext& context) {
  if (!json.is_object()) return context.Fail("expected an object of " + type.name + " fields");
  for (const auto& [key, value] : json.items()) {
    ReadContext::Scope scope(context, key);
    const FieldInfo* field = type.FindField(key);
    if (!field) return context.Fail("unknown field \"" + key + "\" of " + type.name);
    if (!field->type->Read(field->access(instance), value, context)) return false;
    // Runs after the store, because the check looks at the value in the instance and not at the
    // JSON.
    if (field->range && !InRange(*field, field->access(instance), context)) return false;
  }
  return true;
}

Json WriteFields(const TypeInfo& type, const void* instance) {
  Json out = Json::object();
  for (const FieldInfo& field : type.fields) {
    // The accessor takes a mutable pointer, hence the const_cast; Write itself only reads through
    // it.
    out[field.name] = field.type->Write(field.access(const_cast<void*>(instance)));
  }
  return out;
}

// Both instances must be of the given type. Only registered fields are assigned; other members of
// the destination keep their state.
void CopyFields(const TypeInfo& type, void* destination, const void* source) {
  for (const FieldInfo& field : type.fields) {
    field.type->Copy(field.access(destination), field.access(const_cast<void*>(source)));
  }
}

// The visitor receives each RefBase by mutable reference and may therefore point it elsewhere.
// Fields whose type cannot hold references are skipped, which saves walking long lists of plain
// values.
void VisitRefs(const TypeInfo& type, void* instance, const RefVisitor& visit) {
  for (const FieldInfo& field : type.fields) {
    if (field.type->HasRefs()) field.type->VisitRefs(field.access(instance), visit);
  }
}

// The resolver may be null, in which case references and assets other than null fail with a
// reason. The error string is written only on failure and may be null if the caller does not want
// it.
bool SetField(Component& component, std::string_view field, const Json& value, RefResolver* resolver,
              std::string* error) {
  const TypeInfo& type = component.Type();
  ReadContext context;
  context.resolver = resolver;
  const FieldInfo* info = type.FindField(field);
  bool ok = info != nullptr;
  if (!info) context.Fail("unknown field \"" + std::string(field) + "\" of " + type.name);
  // The accessor casts the void* straight back to Component*, so exactly that pointer type has to
  // go in; a derived pointer could have another address.
  if (ok) ok = info->type->Read(info->access(static_cast<Component*>(&component)), value, context);
  if (!ok && error) *error = context.error;
  return ok;
}

// Null is the answer for an unknown field, but also for an empty optional, an unset reference or a
// float that is not finite, so null alone does not show that the field is missing.
Json GetField(const Component& component, std::string_view field) {
  const FieldInfo* info = component.Type().FindField(field);
  if (!info) return nullptr;
  return info->type->Write(info->access(const_cast<Component*>(&component)));
}

bool CallMethod(Component& component, std::string_view method, const MessageArg& arg) {
  const MethodInfo* info = component.Type().FindMethod(method);
  if (!info) {
    Log(component.Type().name, " on ", component.Object().Path(), " has no method ", method);
    return false;
  }
  std::string error;
  // The stored call converts the argument first and leaves the method uncalled if it does not fit,
  // with the reason in error.
  if (!info->call(component, arg, error)) {
    Log(component.Object().Path(), ": ", error);
    return false;
  }
  return true;
}

// ---- codecs of plain values ------------------------------------------------------

namespace {
const char* JsonTypeName(const Json& json) { return json.type_name(); }

// A float as the JSON number that prints as the shortest text reading back to
// the same float (0.1f writes 0.1, not 0.10000000149011612; -0 writes 0);
// null when not finite.
Json FloatJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  if (value == 0.f) return 0.0;
  char text[32];
  // One byte is held back for the terminator, which to_chars does not write and strtod needs.
  const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

bool ReadNumber(double& out, const Json& json, ReadContext& context) {
  if (!json.is_number()) return context.Fail(std::string("expected a number, found ") + JsonTypeName(json));
  out = json.get<double>();
  if (!std::isfinite(out)) return context.Fail("expected a finite number");
  return true;
}

// A number that fits a float (1e300 would not: no inf reaches the game).
bool ReadFloatNumber(float& out, const Json& json, ReadContext& context) {
  double number;
  if (!ReadNumber(number, json, context)) return false;
  // Checked before the cast, since converting a double beyond the float range is undefined
  // behaviour.
  if (std::abs(number) > std::numeric_limits<float>::max()) return context.Fail("number out of the float range");
  out = static_cast<float>(number);
  return true;
}

// Works on a copy, so a failure halfway leaves value as it was. An array must give exactly N
// numbers, while an object may name only some axes: {"y": 2} read over (1, 0, 3) gives (1, 2, 3).
template <int N, class V>
bool ReadVector(V& value, const Json& json, ReadContext& context) {
  static const char* kAxes[] = {"x", "y", "z", "w"};
  V result = value;
  if (json.is_array()) {
    if (json.size() != N) {
      return context.Fail("expected " + std::to_string(N) + " numbers, found " + std::to_string(json.size()));
    }
    for (int i = 0; i < N; ++i) {
      ReadContext::Scope scope(context, static_cast<size_t>(i));
      if (!ReadFloatNumber(result[i], json[i], context)) return false;
    }
  } else if (json.is_object()) {
    for (const auto& [key, element] : json.items()) {
      ReadContext::Scope scope(context, key);
      int axisIndex = -1;
      // Only the first N names are tried, so "z" is an unknown axis for a Vec2.
      for (int i = 0; i < N; ++i) {
        if (key == kAxes[i]) axisIndex = i;
      }
      if (axisIndex < 0) return context.Fail("unknown axis \"" + key + "\"");
      if (!ReadFloatNumber(result[axisIndex], element, context)) return false;
    }
  } else {
    return context.Fail("expected an array of " + std::to_string(N) + " numbers");
  }
  value = result;
  return true;
}

template <int N, class V>
Json WriteVector(const V& value) {
  Json out = Json::array();
  for (int i = 0; i < N; ++i) out.push_back(FloatJson(value[i]));
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool ValueCodec<bool>::Read(bool& value, const Json& json, ReadContext& context) {
  if (!json.is_boolean()) return context.Fail(std::string("expected true or false, found ") + JsonTypeName(json));
  value = json.get<bool>();
  return true;
}
Json ValueCodec<bool>::Write(const bool& value) { return value; }

bool ValueCodec<int>::Read(int& value, const Json& json, ReadContext& context) {
  double number;
  if (!ReadNumber(number, json, context)) return false;
  // Accepts 3.0 and refuses 2.5. Going through double loses nothing, as it holds every 32-bit
  // integer exactly, and the range test has to come before the cast, which is undefined for values
  // that do not fit.
  if (number != std::floor(number)) return context.Fail("expected a whole number");
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
    return context.Fail("number out of the 32-bit range");
  }
  value = static_cast<int>(number);
  return true;
}
Json ValueCodec<int>::Write(const int& value) { return value; }

bool ValueCodec<float>::Read(float& value, const Json& json, ReadContext& context) {
  return ReadFloatNumber(value, json, context);
}
Json ValueCodec<float>::Write(const float& value) { return FloatJson(value); }

bool ValueCodec<double>::Read(double& value, const Json& json, ReadContext& context) {
  return ReadNumber(value, json, context);
}
Json ValueCodec<double>::Write(const double& value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

bool ValueCodec<std::string>::Read(std::string& value, const Json& json, ReadContext& context) {
  if (!json.is_string()) return context.Fail(std::string("expected a string, found ") + JsonTypeName(json));
  value = json.get<std::string>();
  return true;
}
Json ValueCodec<std::string>::Write(const std::string& value) { return value; }

bool ValueCodec<Vec2>::Read(Vec2& value, const Json& json, ReadContext& context) {
  return ReadVector<2>(value, json, context);
}
Json ValueCodec<Vec2>::Write(const Vec2& value) { return WriteVector<2>(value); }
bool ValueCodec<Vec3>::Read(Vec3& value, const Json& json, ReadContext& context) {
  return ReadVector<3>(value, json, context);
}
Json ValueCodec<Vec3>::Write(const Vec3& value) { return WriteVector<3>(value); }
bool ValueCodec<Vec4>::Read(Vec4& value, const Json& json, ReadContext& context) {
  return ReadVector<4>(value, json, context);
}
Json ValueCodec<Vec4>::Write(const Vec4& value) { return WriteVector<4>(value); }

// Rotations: [x, y, z] euler degrees, or [x, y, z, w] as a quaternion.
bool ValueCodec<Quat>::Read(Quat& value, const Json& json, ReadContext& context) {
  if (json.is_array() && json.size() == 3) {
    Vec3 euler;
    if (!ReadVector<3>(euler, json, context)) return false;
    value = EulerToQuat(euler);
    return true;
  }
  if (json.is_array() && json.size() == 4) {
    Vec4 raw;
    if (!ReadVector<4>(raw, json, context)) return false;
    // Content puts w last but the Quat constructor takes it first: [0, 0, 0, 1] becomes Quat(1, 0,
    // 0, 0), the identity.
    value = SanitizeRotation(Quat(raw.w, raw.x, raw.y, raw.z));
    return true;
  }
  return context.Fail("expected [x, y, z] euler degrees or an [x, y, z, w] quaternion");
}
// Written as three Euler angles, so reading the output back takes the three-number branch above,
// not the quaternion one.
Json ValueCodec<Quat>::Write(const Quat& value) { return WriteVector<3>(QuatToEuler(value)); }

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
bool ValueCodec<Color>::Read(Color& value, const Json& json, ReadContext& context) {
  if (json.is_string()) {
    const std::string text = json.get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
      return context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    // Alpha starts at 1 and stays so when the text has only six digits.
    float channels[4] = {1.f, 1.f, 1.f, 1.f};
    // Takes two digits per channel after the "#". For "#FF8000" i is 1, 3 and 5, giving 255/255 =
    // 1, 128/255 = about 0.502 and 0. The length check above guarantees that text[i + 1] exists.
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
      const int high = HexDigit(text[i]);
      const int low = HexDigit(text[i + 1]);
      if (high < 0 || low < 0) return context.Fail("bad hex digit in colour \"" + text + "\"");
      channels[c] = static_cast<float>(high * 16 + low) / 255.f;
    }
    value = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
  }
  if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
    Vec4 rgba(1.f);
    for (size_t i = 0; i < json.size(); ++i) {
      ReadContext::Scope scope(context, i);
      if (!ReadFloatNumber(rgba[static_cast<int>(i)], json[i], context)) return false;
    }
    value = Color(rgba.x, rgba.y, rgba.z, rgba.w);
    return true;
  }
  return context.Fail("expected a colour [r, g, b(, a)] or \"#RRGGBB\"");
}
// Always writes four numbers, so alpha is explicit even if the content left it out.
Json ValueCodec<Color>::Write(const Color& value) {
  return Json::array({FloatJson(value.r), FloatJson(value.g), FloatJson(value.b), FloatJson(value.a)});
}

// ---- enums, references, assets ---------------------------------------------------

bool registry_detail::ReadEnum(int& value, const EnumTable& table, const Json& json, ReadContext& context) {
  // Names must match exactly, including case, and value is left alone when nothing matches.
  if (json.is_string()) {
    const std::string name = json.get<std::string>();
    for (const auto& [member, number] : table.members) {
      if (member == name) {
        value = number;
        return true;
      }
    }
    return context.Fail("\"" + name + "\" is not a member of " + table.name);
  }
  if (json.is_number_integer()) {
    const auto number = json.get<int64_t>();
    for (const auto& [member, memberValue] : table.members) {
      // The comparison is made in 64 bits, so 4294967296 is refused and not cut down to 0. Numbers
      // with a fraction part in the JSON, even 1.0, do not get here, as they are not stored as
      // integers.
      if (memberValue == number) {
        value = memberValue;
        return true;
      }
    }
    return context.Fail(std::to_string(number) + " is not a value of " + table.name);
  }
  return context.Fail("expected a member name of " + table.name);
}

// If several members share a number, the first in the table gives the name. A number that no
// member has is written as it is.
Json registry_detail::WriteEnum(int value, const EnumTable& table) {
  for (const auto& [member, number] : table.members) {
    if (number == value) return member;
  }
  return value;
}

bool registry_detail::ExpectArray(const Json& json, ReadContext& context) {
  if (json.is_array()) return true;
  return context.Fail(std::string("expected an array, found ") + JsonTypeName(json));
}

namespace {
// A null result has two meanings, told apart by isNull: the content said null, which is a valid
// empty reference, or the lookup failed and the context already holds the reason. Callers must
// test isNull before they treat nullptr as an error.
SceneObject* ResolveObjectOrTemplate(const Json& json, ReadContext& context, bool& isNull) {
  isNull = json.is_null();
  if (isNull) return nullptr;
  if (!context.resolver) {
    context.Fail("references cannot be resolved here");
    return nullptr;
  }
  std::string error;
  SceneObject* found = nullptr;
  // A plain string is an object path; a template needs an object with "template" as its only key.
  // The contains test comes before the const operator[], which must not be used with a missing
  // key.
  if (json.is_string()) {
    found = context.resolver->ResolveObject(json.get<std::string>(), error);
  } else if (json.is_object() && json.size() == 1 && json.contains("template") && json["template"].is_string()) {
    found = context.resolver->ResolveTemplate(json["template"].get<std::string>(), error);
  } else {
    context.Fail("expected an object path, {\"template\": name} or null");
    return nullptr;
  }
  // The resolver's own reason is preferred, with a general one if it gave none.
  if (!found) context.Fail(error.empty() ? "unresolved reference" : error);
  return found;
}
}  // namespace

bool registry_detail::ReadObjectRef(RefBase& ref, const Json& json, ReadContext& context) {
  bool isNull;
  SceneObject* object = ResolveObjectOrTemplate(json, context, isNull);
  if (!object && !isNull) return false;
  ref = Ref<SceneObject>(object);
  return true;
}

bool registry_detail::ReadTransformRef(RefBase& ref, const Json& json, ReadContext& context) {
  bool isNull;
  SceneObject* object = ResolveObjectOrTemplate(json, context, isNull);
  if (!object && !isNull) return false;
  ref = Ref<Transform>(object ? &object->GetTransform() : nullptr);
  return true;
}

bool registry_detail::ReadComponentRef(RefBase& ref, const TypeInfo& type, const Json& json, ReadContext& context) {
  bool isNull;
  SceneObject* object = ResolveObjectOrTemplate(json, context, isNull);
  if (!object && !isNull) return false;
  // Null has to be dealt with before the component lookup, which dereferences object.
  if (isNull) {
    ref = RefBase();
    return true;
  }
  Component* component = object->GetComponent(type);
  // An object that exists but lacks the component is an error, not an empty reference, and ref
  // keeps its old target.
  if (!component) return context.Fail(object->Path() + " has no " + type.name);
  ref = RefBase(component);
  return true;
}

// Content names objects, so a transform or component is written as the path of the object that
// carries it; on reading, the field's type tells which part is meant. An empty reference fails all
// three casts and becomes null. Templates get the {"template": ...} form that
// ResolveObjectOrTemplate accepts.
Json registry_detail::WriteRef(const RefBase& ref) {
  const Handled* target = ref.GetHandled();
  const SceneObject* object = nullptr;
  if (auto* asObject = dynamic_cast<const SceneObject*>(target)) object = asObject;
  else if (auto* asTransform = dynamic_cast<const Transform*>(target)) object = &asTransform->Object();
  else if (auto* asComponent = dynamic_cast<const Component*>(target)) object = &asComponent->Object();
  if (!object) return nullptr;
  if (object->IsTemplate()) return Json{{"template", object->Path()}};
  return object->Path();
}

bool registry_detail::ReadAsset(std::shared_ptr<Asset>& asset, std::string_view kind, const Json& json,
                                ReadContext& context) {
  if (json.is_null()) {
    asset.reset();
    return true;
  }
  if (!json.is_string()) return context.Fail("expected the name of a " + std::string(kind) + " asset");
  if (!context.resolver) return context.Fail("assets cannot be resolved here");
  std::string error;
  // Overwrites asset even when the lookup fails. The AssetRef codec passes a local pointer and
  // assigns the field only after success, so the field keeps its value.
  asset = context.resolver->ResolveAsset(kind, json.get<std::string>(), error);
  if (!asset) return context.Fail(error.empty() ? "unknown " + std::string(kind) + " asset" : error);
  return true;
}

}  // namespace prowl
