#pragma once
// Resolves script selectors and field paths against the live scene through field reflection, and
// compares what it reads. Reads never change the scene; a path that leads nowhere says where it
// stopped ("no object ...", "no field ... on ...") instead of failing silently.
#include <string>
#include <vector>

#include "backends/headless/script.h"
#include "engine/core/engine.h"

namespace td {

// Objects picked by a selector, in query order, or why there are none.
struct Selection {
  std::vector<Object*> objects;
  std::string missing;  // set when `objects` is empty
};

// One scalar place a field path ends in: a reflected field or a property of an object.
struct FieldPlace {
  enum class Kind {
    Missing,
    Field,      // a reflected field: `ptr` with `ops`
    Name,
    Tag,
    Active,     // activeSelf
    Position,   // world position; `axis` 0..2, or -1 for the whole vector
    LocalPosition,
    Rotation,   // world z angle in degrees
    Scale,      // local scale
    Enabled,    // a behaviour's enabled flag
  } kind = Kind::Missing;
  Object* object = nullptr;
  Behaviour* behaviour = nullptr;
  void* ptr = nullptr;
  const TypeOps* ops = nullptr;
  int axis = -1;
  std::string missing;  // why the path leads nowhere
};

class Query {
 public:
  explicit Query(Engine& engine) : engine_(engine) {}

  // `all`: tag:, type: and name: without [i] pick every match (count, dump); otherwise the first.
  Selection Select(const ScriptPath& path, bool all) const;
  FieldPlace Place(const ScriptPath& path) const;

  // The value a field expression has now: a number for `count`, the field's value otherwise,
  // or Kind::None with `why` saying what was missing.
  ScriptValue Read(const FieldExpr& field, std::string& why) const;
  ScriptValue Read(const FieldPlace& place, std::string& why) const;
  // Writes a value; false with `why` when the place is missing or takes no value of that kind.
  bool Write(const ScriptPath& path, const ScriptValue& value, std::string& why) const;

  // True when the behaviour is of the class registered as `className`, or derives from it.
  static bool IsA(const Behaviour& b, const std::string& className);

 private:
  Engine& engine_;
};

// Numbers compare with a 1e-4 tolerance; strings, bools and references only with == and !=.
// A reference equals null when empty, and a string when its object bears that name.
bool Compare(const ScriptValue& got, CompareOp op, const ScriptValue& want);
// A value as a failed expect prints it: like ScriptValue::ToString, references named.
std::string Describe(const ScriptValue& v);

// The position of an object as the script's AT sees it (world units).
bool PointOf(const Query& q, const ScriptPoint& p, Vec3& out, std::string& why);

}  // namespace td
