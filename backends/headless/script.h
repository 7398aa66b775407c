#pragma once
// The scenario script: one command per line, `#` starts a comment. Parsing checks the whole file
// before anything runs, so a typo on line 40 never wastes a 30-second simulation.
//
//   seed N | scene NAME | frames N | wait S | touch AT | drag AT AT [FRAMES] | press SEL
//   set FIELD VALUE | spawn TEMPLATE AT | expect FIELD OP VALUE | until FIELD OP VALUE [S] | dump [SEL]
//
// SEL starts with name:X (every object of that name, hidden ones too), tag:X or type:Class (as
// the game's queries see them: active objects only) or a root's name, optionally [i], then any
// of /Child, /#i and .Class.field (a field holding a reference leads on to its object).
// FIELD is SEL followed by a field path (.Class.field, [i], .part, .x), an object property
// (.name .tag .active .position .localPosition .rotation .scale, .Class.enabled),
// Asset.field, or `count SEL`. Names with spaces or dots are written in double quotes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace td {

// One step of a selector or field path after its start.
struct PathStep {
  enum class Kind {
    Child,       // "/Name": the child of that name
    ChildIndex,  // "/#i": the i-th child
    Member,      // ".name": a behaviour class, a field, a vector part or a special like "position"
  } kind = Kind::Member;
  std::string name;
  int index = 0;                // for ChildIndex
  std::vector<int> subscripts;  // "[i]" after a member: list entries
};

// A selector, or a field path built on one: `name:X`, `tag:X[i]`, `type:Class[i]` or a root path,
// followed by steps. Which steps end in a field is only known against a live scene.
struct ScriptPath {
  enum class Start { Name, Tag, Type, Root } start = Start::Root;
  std::string text;  // the name, tag, class or root object name
  int index = -1;    // "[i]" after the start; -1 selects every match
  std::vector<PathStep> steps;
  std::string source;  // as written, for messages
};

// The left side of expect / until: a field path or `count SEL`.
struct FieldExpr {
  bool count = false;
  ScriptPath path;
};

// AT: a world point or the position of a selected object.
struct ScriptPoint {
  bool selected = false;
  Vec3 world;
  ScriptPath path;
};

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };
const char* ToString(CompareOp op);

struct ScriptCommand {
  enum class Op { Seed, Scene, Frames, Wait, Touch, Drag, Press, Set, Spawn, Expect, Until, Dump } op = Op::Frames;
  int line = 0;
  std::string text;  // the line as written, without its comment
  uint64_t seed = 0;
  std::string name;     // scene or template
  int64_t frames = 0;   // frames, drag steps
  double seconds = 0;   // wait, until limit
  ScriptPoint at, to;
  ScriptPath selector;  // press, dump
  bool hasSelector = false;
  FieldExpr field;      // set, expect, until
  CompareOp compare = CompareOp::Eq;
  ScriptValue value;
};

struct Script {
  std::string file;
  std::vector<ScriptCommand> commands;
};

// Parses a whole script. Every syntax error is reported as "<file>:<line>: <what is wrong>", one
// per line in `errors`; false when there was any.
bool ParseScript(std::string_view text, const std::string& file, Script& out, std::vector<std::string>& errors);

// Parsers for the pieces, also used by tests and tools. On failure they return false and say why.
bool ParsePath(std::string_view text, ScriptPath& out, std::string& error);
bool ParseValue(std::string_view text, ScriptValue& out, std::string& error);

}  // namespace td
