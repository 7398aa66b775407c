/*
 * Turns a parsed path into a place in the running scene by recursive descent. A Walker picks the
 * starting objects or asset, then consumes the path's steps one at a time, its WalkState changing
 * kind as it moves from object to component to field, and back to an object through a reference.
 * Select reduces the end states to objects, while Place reduces the first one to a spot that Read
 * and Write act on. Such a spot holds raw pointers into live objects, so Write and the expression
 * form of Read resolve their path afresh on each call.
 */
#include "backends/headless/query.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/components.h"
#include "engine/data/assets.h"

namespace td {

namespace {

// Reflected floats widen to double before they are compared: 0.1f becomes about 0.1000000015,
// which would fail an exact test against 0.1. The margin is absolute, so it does not grow with the
// size of the numbers.
constexpr double kTolerance = 1e-4;

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Climbs the parents and puts each name in front, so the root comes first: a Close button in a
// Panel under Canvas reads "Canvas/Panel/Close".
std::string PathName(const Object* o) {
  std::string p = o->name;
  for (const Object* q = o->parent(); q; q = q->parent()) p = q->name + "/" + p;
  return p;
}

bool IsAssetName(const std::string& n) {
  auto names = ComponentRegistry::Get().AssetNames();
  return std::find(names.begin(), names.end(), n) != names.end();
}

// Vectors and colours expose their parts as list elements; these are their names.
int PartIndex(const TypeOps* ops, const std::string& part) {
  // Types are told apart by the address of their TypeOps, not by a name. "z" gives 2 on a Vec3 but
  // -1 on a Vec2, and "b" gives 2 on a colour. The result doubles as the index passed to
  // `element`.
  static const char* const xyz[] = {"x", "y", "z"};
  static const char* const rgba[] = {"r", "g", "b", "a"};
  const char* const* names = nullptr;
  int n = 0;
  if (ops == &reflect_detail::Vec2Ops()) names = xyz, n = 2;
  else if (ops == &reflect_detail::Vec3Ops()) names = xyz, n = 3;
  else if (ops == &reflect_detail::ColorOps()) names = rgba, n = 4;
  for (int i = 0; i < n; ++i)
    if (part == names[i]) return i;
  return -1;
}

// The properties that accept a trailing .x, .y or .z. Rotation is a single angle and is left out,
// so "rotation.x" ends in a "has no part" message.
bool IsVectorProperty(FieldPlace::Kind k) {
  return k == FieldPlace::Kind::Position || k == FieldPlace::Kind::LocalPosition || k == FieldPlace::Kind::Scale;
}

// Where a walk through a path stands after some of its steps.
struct WalkState {
  // `kind` decides which members below mean something: Objects uses `objects` (one entry),
  // Component `behaviour`, Asset `asset`, Slot `ptr` together with `ops`, and Property `property`.
  enum class Kind { Objects, Component, Slot, Asset, Property } kind = Kind::Objects;
  std::vector<Object*> objects;
  Behaviour* behaviour = nullptr;
  Asset* asset = nullptr;
  void* ptr = nullptr;
  const TypeOps* ops = nullptr;
  FieldPlace property;
  std::string where;  // the path so far, for messages
};

// Runs one path once. It keeps a reference to the path, which must outlive it. Afterwards
// `results` holds the end state of each walk that got through, and `missing` the first reason why
// one did not; both can be filled when `all` lets several candidates be tried.
class Walker {
 public:
  Walker(Engine& engine, const ScriptPath& path, bool all) : engine_(engine), path_(path), all_(all) {}

  std::vector<WalkState> results;
  std::string missing;

  void Run() {
    WalkState start;
    start.where = path_.text;
    // An asset name wins over a root object of the same name. Adding an index skips this branch,
    // so "Name[0]" still reaches the root object.
    if (path_.start == ScriptPath::Start::Root && IsAssetName(path_.text) && path_.index < 0) {
      start.kind = WalkState::Kind::Asset;
      start.asset = engine_.assets().Get(path_.text);
      if (!start.asset) return Miss("no asset " + Quote(path_.text));
      return Walk(std::move(start), 0);
    }
    std::vector<Object*> found = Base();
    if (found.empty()) return;
    // The index counts among the matches of the start, before the steps are walked, and it applies
    // even when `all` is set. With 3 matches, [2] is the last one and [3] is reported as a miss.
    if (path_.index >= 0) {
      if (static_cast<size_t>(path_.index) >= found.size())
        return Miss(BaseWhat() + " at [" + std::to_string(path_.index) + "] (" + std::to_string(found.size()) + " found)");
      found = {found[path_.index]};
    } else if (!all_) {
      // Without `all` just the first match is walked. If it lacks the child or component the path
      // goes on to, the path fails there and later matches are not tried.
      found.resize(1);
    }
    for (Object* o : found) {
      WalkState s;
      s.objects = {o};
      s.where = BaseText();
      Walk(std::move(s), 0);
      if (!all_ && !results.empty()) return;
    }
  }

 private:
  std::string BaseWhat() const {
    switch (path_.start) {
      case ScriptPath::Start::Name: return "no object named " + Quote(path_.text);
      case ScriptPath::Start::Tag: return "no active object tagged " + Quote(path_.text);
      case ScriptPath::Start::Type: return "no active object with a " + path_.text;
      case ScriptPath::Start::Root: return "no root object " + Quote(path_.text);
    }
    return "";
  }

  // Collects the starting candidates in the scene's own order, which is what [i] and "the first
  // match" refer to. An empty result has already recorded its reason, so Run can simply return.
  std::vector<Object*> Base() {
    Scene& scene = engine_.scene();
    std::vector<Object*> out;
    switch (path_.start) {
      case ScriptPath::Start::Name:
        // Every object of that name, hidden ones too, so a script can check that a panel is closed.
        for (Object* o : scene.objects())
          if (o->name == path_.text) out.push_back(o);
        break;
      case ScriptPath::Start::Tag: out = scene.FindAllWithTag(path_.text); break;
      case ScriptPath::Start::Type:
        for (Object* o : scene.objects()) {
          if (!o->activeInHierarchy()) continue;
          // The break keeps an object with two fitting behaviours from being listed twice, which
          // would upset both the count and the [i] numbering.
          for (const auto& b : o->behaviours())
            if (Query::IsA(*b, path_.text)) {
              out.push_back(o);
              break;
            }
        }
        break;
      case ScriptPath::Start::Root:
        for (Object* o : scene.roots())
          if (o->name == path_.text) out.push_back(o);
        break;
    }
    if (out.empty()) Miss(BaseWhat());
    return out;
  }

  std::string BaseText() const {
    // Indexed by the numeric value of `Start`, so the order of these prefixes has to follow the
    // order of that enum.
    static const char* const kPrefix[] = {"name:", "tag:", "type:", ""};
    std::string t = kPrefix[static_cast<int>(path_.start)] + path_.text;
    if (path_.index >= 0) t += "[" + std::to_string(path_.index) + "]";
    return t;
  }

  // Keeps the first reason and drops later ones. Callers rely on this: a precise message from deep
  // in a walk survives the more general one that a caller adds while backing out.
  void Miss(std::string why) {
    if (missing.empty()) missing = std::move(why);
  }

  static std::string StepText(const PathStep& s) {
    switch (s.kind) {
      case PathStep::Kind::Child: return "/" + s.name;
      case PathStep::Kind::ChildIndex: return "/#" + std::to_string(s.index);
      case PathStep::Kind::Member: break;
    }
    std::string t = "." + s.name;
    for (int i : s.subscripts) t += "[" + std::to_string(i) + "]";
    return t;
  }

  // `k` is the next step to consume; the walk has succeeded when none is left. The handlers either
  // call back in with k + 1, call back in with the same k after following a reference, or record a
  // miss and return, which ends this branch without a result.
  void Walk(WalkState s, size_t k) {
    if (k == path_.steps.size()) {
      results.push_back(std::move(s));
      return;
    }
    const PathStep& step = path_.steps[k];
    switch (s.kind) {
      case WalkState::Kind::Objects: return OnObject(std::move(s), k);
      case WalkState::Kind::Component: {
        if (step.kind != PathStep::Kind::Member) return Miss(Quote(s.where) + " is a component; name one of its fields");
        Behaviour* b = s.behaviour;
        const FieldDesc* f = b->Fields().Find(step.name);
        // A reflected field called "enabled" takes precedence; the behaviour's own flag is the
        // fallback when the table has no such field.
        if (!f && step.name == "enabled") {
          WalkState n;
          n.kind = WalkState::Kind::Property;
          n.property.kind = FieldPlace::Kind::Enabled;
          n.property.object = &b->object();
          n.property.behaviour = b;
          n.where = s.where + ".enabled";
          return Walk(std::move(n), k + 1);
        }
        if (!f) return MissField(b->Fields(), step.name, b->TypeName());
        WalkState n;
        n.kind = WalkState::Kind::Slot;
        // `access` turns the owner's FieldSelf pointer into the address of the field itself, so a
        // later write through `ptr` changes the live behaviour.
        n.ptr = f->access(b->FieldSelf());
        n.ops = f->ops;
        n.where = s.where + "." + step.name;
        return Subscripts(std::move(n), step, k);
      }
      case WalkState::Kind::Asset: {
        if (step.kind != PathStep::Kind::Member) return Miss(Quote(s.where) + " is an asset; name one of its fields");
        const FieldDesc* f = s.asset->Fields().Find(step.name);
        if (!f) return MissField(s.asset->Fields(), step.name, s.asset->assetName);
        WalkState n;
        n.kind = WalkState::Kind::Slot;
        n.ptr = f->access(s.asset->FieldSelf());
        n.ops = f->ops;
        n.where = s.where + "." + step.name;
        return Subscripts(std::move(n), step, k);
      }
      case WalkState::Kind::Slot: return OnSlot(std::move(s), k);
      case WalkState::Kind::Property: {
        // One axis may be picked, once: "position.x" sets axis 0, while "position.x.y" fails
        // because the axis is no longer -1. Subscripts are refused too, so "position[0]" is not
        // another way to write .x.
        int axis = step.kind == PathStep::Kind::Member && step.subscripts.empty() && IsVectorProperty(s.property.kind) &&
                           s.property.axis < 0
                       ? PartIndex(&reflect_detail::Vec3Ops(), step.name)
                       : -1;
        // StepText starts with "." or "/", and substr(1) drops that separator for the message.
        if (axis < 0) return Miss(Quote(s.where) + " has no part " + Quote(StepText(step).substr(1)));
        s.property.axis = axis;
        s.where += StepText(step);
        return Walk(std::move(s), k + 1);
      }
    }
  }

  void MissField(const FieldTable& table, const std::string& name, const std::string& owner) {
    std::string hint = ClosestName(name, table.Names());
    Miss("no field " + Quote(name) + " on " + owner + (hint.empty() ? "" : " (did you mean " + Quote(hint) + "?)"));
  }

  // Tries children for "/" steps; for "." steps the built-in properties come first and the
  // behaviours second. A behaviour class that shared a name with a property, such as "tag", would
  // therefore not be reachable by that name.
  void OnObject(WalkState s, size_t k) {
    const PathStep& step = path_.steps[k];
    Object* o = s.objects.front();
    std::string where = s.where + StepText(step);
    if (step.kind == PathStep::Kind::Child || step.kind == PathStep::Kind::ChildIndex) {
      Object* c = step.kind == PathStep::Kind::Child ? o->FindChild(step.name) : o->GetChild(step.index);
      if (!c) {
        if (step.kind == PathStep::Kind::Child) return Miss("no child " + Quote(step.name) + " under " + Quote(PathName(o)));
        return Miss("no child #" + std::to_string(step.index) + " under " + Quote(PathName(o)) + " (it has " +
                    std::to_string(o->childCount()) + ")");
      }
      WalkState n;
      n.objects = {c};
      n.where = where;
      return Walk(std::move(n), k + 1);
    }
    static const std::pair<const char*, FieldPlace::Kind> kProps[] = {
        {"name", FieldPlace::Kind::Name},         {"tag", FieldPlace::Kind::Tag},
        {"active", FieldPlace::Kind::Active},     {"position", FieldPlace::Kind::Position},
        {"localPosition", FieldPlace::Kind::LocalPosition}, {"rotation", FieldPlace::Kind::Rotation},
        {"scale", FieldPlace::Kind::Scale}};
    for (const auto& [name, kind] : kProps)
      if (step.name == name) {
        WalkState n;
        n.kind = WalkState::Kind::Property;
        n.property.kind = kind;
        n.property.object = o;
        n.where = where;
        return Walk(std::move(n), k + 1);
      }
    // The first behaviour that is, or derives from, the named class is taken. Those waiting to be
    // destroyed are passed over, so a script does not read or write a component on its way out.
    for (const auto& b : o->behaviours())
      if (!b->pendingDestroy() && Query::IsA(*b, step.name)) {
        WalkState n;
        n.kind = WalkState::Kind::Component;
        n.behaviour = b.get();
        n.where = where;
        return Walk(std::move(n), k + 1);
      }
    Miss("no " + step.name + " on " + Quote(PathName(o)));
  }

  // A reflected field followed by more steps: a record's field, a vector's part, or, through a
  // reference, the referenced object (or asset) again.
  void OnSlot(WalkState s, size_t k) {
    const PathStep& step = path_.steps[k];
    if (step.kind != PathStep::Kind::Member) {
      // "/Child" after a reference to an object walks from that object.
      WalkState hop;
      // The hop consumes no step, so `k` is passed on unchanged and the "/Child" step is then
      // looked up under the referenced object. For an empty reference Hop has already noted "is
      // null", and the message below is ignored.
      if (Hop(s, hop)) return Walk(std::move(hop), k);
      return Miss(Quote(s.where) + " is not an object reference");
    }
    // A record nests another field table. Its fields are reached from the address of the record,
    // not from the owning behaviour, so records inside records work the same way.
    if (s.ops->record) {
      const FieldTable* t = s.ops->record();
      const FieldDesc* f = t->Find(step.name);
      if (!f) return MissField(*t, step.name, t->typeName);
      WalkState n;
      n.kind = WalkState::Kind::Slot;
      n.ptr = f->access(s.ptr);
      n.ops = f->ops;
      n.where = s.where + "." + step.name;
      return Subscripts(std::move(n), step, k);
    }
    // A vector's part becomes a slot of its own, with the element's ops: after ".offset.y" on a
    // Vec2, `ptr` is the address of element 1 and reads as a plain number.
    int part = PartIndex(s.ops, step.name);
    if (part >= 0) {
      WalkState n;
      n.kind = WalkState::Kind::Slot;
      n.ptr = s.ops->element(s.ptr, static_cast<size_t>(part));
      n.ops = s.ops->elementOps;
      n.where = s.where + "." + step.name;
      return Subscripts(std::move(n), step, k);
    }
    WalkState hop;
    // For a path like "type:Turret.Turret.target.position", the slot is `target` and the step is
    // "position". The walk resumes at the target object with the same `k`, so OnObject handles
    // "position" as if the path had started there.
    if (Hop(s, hop)) return Walk(std::move(hop), k);
    if (!missing.empty()) return;
    Miss(Quote(s.where) + " has no part " + Quote(step.name));
  }

  // Follows a reference field; false (and maybe a reason) when the slot is no reference.
  bool Hop(const WalkState& s, WalkState& out) {
    ScriptValue v;
    // Getting the value is how a reference is recognised; types without `get`, such as lists, fall
    // out here without a message.
    if (!s.ops->get || !s.ops->get(s.ptr, v) || v.kind != ScriptValue::Kind::Ref) return false;
    // Resolved through the registry by id and kind. A reference that is unset and one whose target
    // can no longer be resolved both count as null.
    Entity* e = v.ref ? Registry::Get().Resolve(v.ref, v.refKind) : nullptr;
    if (!e) {
      Miss(Quote(s.where) + " is null");
      return false;
    }
    out = WalkState{};
    out.where = s.where;
    if (v.refKind == EntityKind::Asset) {
      out.kind = WalkState::Kind::Asset;
      out.asset = static_cast<Asset*>(e);
      return true;
    }
    // A reference to a behaviour leads to the object that carries it, so the next step must name a
    // component or property again, not a field of that behaviour.
    Object* o = v.refKind == EntityKind::Object ? static_cast<Object*>(e) : &static_cast<Behaviour*>(e)->object();
    // Stopping at templates keeps a path from reading or changing the blueprint that objects are
    // spawned from instead of something in the scene.
    if (o->isTemplate()) {
      Miss(Quote(s.where) + " is a template, not a scene object");
      return false;
    }
    out.objects = {o};
    return true;
  }

  void Subscripts(WalkState s, const PathStep& step, size_t k) {
    // Applies [i][j] from left to right, each one replacing `ptr` and `ops` by those of the
    // element, so lists of lists work. A negative index turns into a huge size_t and fails the
    // bounds check like one that is too large.
    for (int i : step.subscripts) {
      if (!s.ops->size || !s.ops->element) return Miss(Quote(s.where) + " is not a list");
      size_t n = s.ops->size(s.ptr);
      if (static_cast<size_t>(i) >= n)
        return Miss(Quote(s.where) + " has no entry [" + std::to_string(i) + "] (it has " + std::to_string(n) + ")");
      s.ptr = s.ops->element(s.ptr, static_cast<size_t>(i));
      s.ops = s.ops->elementOps;
      s.where += "[" + std::to_string(i) + "]";
    }
    // The name and its subscripts together make up one step, hence a single k + 1 after the loop,
    // also when there were no subscripts.
    Walk(std::move(s), k + 1);
  }

  Engine& engine_;
  const ScriptPath& path_;
  bool all_;
};

}  // namespace

bool Query::IsA(const Behaviour& b, const std::string& className) {
  return ComponentRegistry::Get().IsA(b, className);
}

// Maps end states to objects: an object stands for itself, a component for its owner, and a
// reference field for what it points to. Objects are not merged, so if two turrets aim at one
// enemy, selecting their targets with `all` lists that enemy twice.
Selection Query::Select(const ScriptPath& path, bool all) const {
  Walker w(engine_, path, all);
  w.Run();
  Selection sel;
  for (WalkState& s : w.results) {
    WalkState hop;
    if (s.kind == WalkState::Kind::Objects) {
      sel.objects.push_back(s.objects.front());
    } else if (s.kind == WalkState::Kind::Component) {
      sel.objects.push_back(&s.behaviour->object());
    } else if (s.kind == WalkState::Kind::Slot && s.ops->get) {
      // The walk stops on the reference field itself when the path has no further step, so the
      // last hop from the reference to its object has to be made here.
      ScriptValue v;
      if (s.ops->get(s.ptr, v) && v.kind == ScriptValue::Kind::Ref) {
        if (v.refKind == EntityKind::Object)
          if (auto* o = static_cast<Object*>(Registry::Get().Resolve(v.ref, EntityKind::Object)); o && !o->isTemplate())
            sel.objects.push_back(o);
        if (v.refKind == EntityKind::Behaviour)
          if (auto* b = static_cast<Behaviour*>(Registry::Get().Resolve(v.ref, EntityKind::Behaviour));
              b && !b->object().isTemplate())
            sel.objects.push_back(&b->object());
        if (sel.objects.empty() && w.missing.empty()) w.missing = Quote(s.where) + " is null";
      } else if (w.missing.empty()) {
        w.missing = Quote(s.where) + " is a value, not an object";
      }
    } else if (w.missing.empty()) {
      w.missing = Quote(s.where) + " is a value, not an object";
    }
    if (!all && !sel.objects.empty()) break;
  }
  // A reason is handed out just when nothing was selected. With `all`, candidates that failed
  // along the way are dropped silently as long as another one succeeded.
  if (sel.objects.empty()) sel.missing = w.missing.empty() ? "no object " + Quote(path.source) : w.missing;
  return sel;
}

// Uses the first match and insists on something that holds a value. Ending on a whole object,
// component or asset gives a Missing place whose text asks for a field.
FieldPlace Query::Place(const ScriptPath& path) const {
  Walker w(engine_, path, false);
  w.Run();
  FieldPlace p;
  if (w.results.empty()) {
    p.missing = w.missing.empty() ? "no field " + Quote(path.source) : w.missing;
    return p;
  }
  WalkState& s = w.results.front();
  switch (s.kind) {
    case WalkState::Kind::Slot:
      p.kind = FieldPlace::Kind::Field;
      p.ptr = s.ptr;
      p.ops = s.ops;
      return p;
    case WalkState::Kind::Property: return s.property;
    case WalkState::Kind::Objects: p.missing = Quote(s.where) + " is an object; name one of its fields"; return p;
    case WalkState::Kind::Component: p.missing = Quote(s.where) + " is a component; name one of its fields"; return p;
    case WalkState::Kind::Asset: p.missing = Quote(s.where) + " is an asset; name one of its fields"; return p;
  }
  return p;
}

// Does not resolve anything; it reads through the pointers in `p`, which must still be alive. On
// failure the value has Kind::None and `why` tells what to add to the path to reach a scalar.
ScriptValue Query::Read(const FieldPlace& p, std::string& why) const {
  auto vectorPart = [&](const Vec3& v) {
    if (p.axis < 0) {
      why = "a vector (" + ScriptValue::Num(v.x).ToString() + ", " + ScriptValue::Num(v.y).ToString() + ", " +
            ScriptValue::Num(v.z).ToString() + "); add .x, .y or .z";
      return ScriptValue{};
    }
    return ScriptValue::Num(p.axis == 0 ? v.x : p.axis == 1 ? v.y : v.z);
  };
  switch (p.kind) {
    case FieldPlace::Kind::Missing: why = p.missing; return {};
    case FieldPlace::Kind::Field: {
      ScriptValue v;
      // `get` is tried first, and the tests after it merely choose the advice: a list asks for
      // [i], a record for a field name.
      if (p.ops->get && p.ops->get(p.ptr, v)) return v;
      if (p.ops->size && p.ops->elementOps)
        why = "a list of " + std::to_string(p.ops->size(p.ptr)) + " entries; pick one with [i]";
      else if (p.ops->record)
        why = "a record; name one of its fields";
      else
        why = "a value the script cannot read";
      return {};
    }
    case FieldPlace::Kind::Name: return ScriptValue::Str(p.object->name);
    case FieldPlace::Kind::Tag: return ScriptValue::Str(p.object->tag());
    case FieldPlace::Kind::Active: return ScriptValue::Bool(p.object->activeSelf());
    case FieldPlace::Kind::Position: return vectorPart(p.object->position());
    case FieldPlace::Kind::LocalPosition: return vectorPart(p.object->localPosition);
    case FieldPlace::Kind::Scale: return vectorPart(p.object->localScale);
    case FieldPlace::Kind::Rotation: return ScriptValue::Num(p.object->rotation());
    case FieldPlace::Kind::Enabled: return ScriptValue::Bool(p.behaviour->enabled());
  }
  return {};
}

ScriptValue Query::Read(const FieldExpr& field, std::string& why) const {
  // A count that matches nothing is the number 0, not a failure, so a script can expect that no
  // enemies are left.
  if (field.count) {
    Selection s = Select(field.path, true);
    return ScriptValue::Num(static_cast<double>(s.objects.size()));
  }
  return Read(Place(field.path), why);
}

// Resolves the path and then checks the kind of the value before touching the scene; the property
// cases leave the scene unchanged when they return false.
bool Query::Write(const ScriptPath& path, const ScriptValue& v, std::string& why) const {
  FieldPlace p = Place(path);
  auto wants = [&](const char* what) {
    why = Quote(path.source) + " takes " + what + ", not " + Describe(v);
    return false;
  };
  // Vectors are written by copying the whole, replacing one axis and applying the result. Setting
  // .x to 7 on (3, 4, 0) applies (7, 4, 0). `apply` differs per property, as world position has to
  // go through SetPosition while the local ones are plain members.
  auto setVector = [&](Vec3 cur, auto apply) {
    if (p.axis < 0) {
      why = Quote(path.source) + " is a vector; set .x, .y or .z";
      return false;
    }
    if (v.kind != ScriptValue::Kind::Number) return wants("a number");
    float f = static_cast<float>(v.number);
    (p.axis == 0 ? cur.x : p.axis == 1 ? cur.y : cur.z) = f;
    apply(cur);
    return true;
  };
  switch (p.kind) {
    case FieldPlace::Kind::Missing: why = p.missing; return false;
    // Whole-number fields are recognised by the exact text of `expected`, so rewording it in the
    // type's ops would switch the check off. 2.5 is refused because its floor is 2, and 3000000000
    // because it exceeds 2147483647.
    case FieldPlace::Kind::Field:
      if (!p.ops->set) {
        why = Quote(path.source) + " is not a single value; set one of its parts";
        return false;
      }
      // A whole-number field refuses fractions and huge values rather than cutting them.
      if (std::string_view(p.ops->expected) == "a whole number" && v.kind == ScriptValue::Kind::Number &&
          (v.number != std::floor(v.number) || std::fabs(v.number) > 2147483647.0))
        return wants("a whole number");
      if (!p.ops->set(p.ptr, v)) return wants(p.ops->expected);
      return true;
    case FieldPlace::Kind::Name:
      if (v.kind != ScriptValue::Kind::String) return wants("a string");
      p.object->name = v.text;
      return true;
    case FieldPlace::Kind::Tag:
      if (v.kind != ScriptValue::Kind::String) return wants("a string");
      p.object->SetTag(v.text);
      return true;
    case FieldPlace::Kind::Active:
      if (v.kind != ScriptValue::Kind::Bool) return wants("true or false");
      p.object->SetActive(v.boolean);
      return true;
    case FieldPlace::Kind::Enabled:
      if (v.kind != ScriptValue::Kind::Bool) return wants("true or false");
      p.behaviour->SetEnabled(v.boolean);
      return true;
    case FieldPlace::Kind::Rotation:
      if (v.kind != ScriptValue::Kind::Number) return wants("a number");
      p.object->SetRotation(static_cast<float>(v.number));
      return true;
    case FieldPlace::Kind::Position:
      return setVector(p.object->position(), [&](const Vec3& w) { p.object->SetPosition(w); });
    case FieldPlace::Kind::LocalPosition:
      return setVector(p.object->localPosition, [&](const Vec3& w) { p.object->localPosition = w; });
    case FieldPlace::Kind::Scale:
      return setVector(p.object->localScale, [&](const Vec3& w) { p.object->localScale = w; });
  }
  return false;
}

namespace {
// The object behind a reference, with a behaviour standing for its owner. Asset references give
// nullptr, so they do not match a string by name.
Object* RefObject(const ScriptValue& v) {
  if (v.kind != ScriptValue::Kind::Ref || !v.ref) return nullptr;
  Entity* e = Registry::Get().Resolve(v.ref, v.refKind);
  if (!e) return nullptr;
  if (v.refKind == EntityKind::Object) return static_cast<Object*>(e);
  if (v.refKind == EntityKind::Behaviour) return &static_cast<Behaviour*>(e)->object();
  return nullptr;
}
bool RefEmpty(const ScriptValue& v) { return !v.ref || !Registry::Get().Resolve(v.ref, v.refKind); }
}  // namespace

bool Compare(const ScriptValue& got, CompareOp op, const ScriptValue& want) {
  using K = ScriptValue::Kind;
  // A value that could not be read fails each operator, != included; otherwise a mistyped path
  // would pass an "is not" check.
  if (got.kind == K::None) return false;
  if (want.kind == K::Number) {
    if (got.kind != K::Number) return false;
    double a = got.number, b = want.number;
    // The tolerance belongs to equality: 0.99995 against 1 is Eq, Le and Ge but neither Lt nor Ne,
    // because Lt needs a value below 0.9999. Thus < and == do not both hold for the same pair.
    switch (op) {
      case CompareOp::Eq: return std::fabs(a - b) <= kTolerance;
      case CompareOp::Ne: return std::fabs(a - b) > kTolerance;
      case CompareOp::Lt: return a < b - kTolerance;
      case CompareOp::Le: return a <= b + kTolerance;
      case CompareOp::Gt: return a > b + kTolerance;
      case CompareOp::Ge: return a >= b - kTolerance;
    }
    return false;
  }
  bool equal;
  if (want.kind == K::Bool && got.kind == K::Bool) {
    equal = got.boolean == want.boolean;
  } else if (want.kind == K::String && got.kind == K::String) {
    equal = got.text == want.text;
  } else if (want.kind == K::String && got.kind == K::Ref) {
    // An empty reference has no name, so == against a string is false and != is true.
    Object* o = RefObject(got);
    equal = o && o->name == want.text;
  } else if (want.kind == K::Ref && got.kind == K::Ref) {
    // This is a test for null: two filled references do not compare equal, even when they point at
    // the same object.
    equal = RefEmpty(got) && RefEmpty(want);
  } else {
    return false;  // a value of another kind never compares
  }
  // Ordering operators have no meaning for these kinds and come out false.
  if (op == CompareOp::Eq) return equal;
  if (op == CompareOp::Ne) return !equal;
  return false;
}

std::string Describe(const ScriptValue& v) {
  if (v.kind != ScriptValue::Kind::Ref) return v.ToString();
  // Checked first because the casts below use the resolved entity without testing it again.
  if (RefEmpty(v)) return "null";
  Entity* e = Registry::Get().Resolve(v.ref, v.refKind);
  switch (v.refKind) {
    case EntityKind::Object: return "object " + Quote(PathName(static_cast<Object*>(e)));
    case EntityKind::Behaviour: {
      auto* b = static_cast<Behaviour*>(e);
      return b->TypeName() + " on " + Quote(PathName(&b->object()));
    }
    case EntityKind::Asset: return "asset " + Quote(static_cast<Asset*>(e)->assetName);
    case EntityKind::None: break;
  }
  return v.ToString();
}

// Gives either the literal point or the present position of the first selected object. `out` is
// left untouched on failure. The position is a snapshot: it does not follow the object afterwards.
bool PointOf(const Query& q, const ScriptPoint& p, Vec3& out, std::string& why) {
  if (!p.selected) {
    out = p.world;
    return true;
  }
  Selection s = q.Select(p.path, false);
  if (s.objects.empty()) {
    why = s.missing;
    return false;
  }
  out = s.objects.front()->position();
  return true;
}

}  // namespace td
