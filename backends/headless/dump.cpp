/*
 * Turns live objects and assets into a JSON tree, then that tree into indented text. DumpState
 * gathers the scene's roots and the registered assets; DumpObjectAt recurses through children, and
 * Fields reads component and asset values through their reflection tables. FormatDump needs only
 * the finished tree, not the engine.
 */
#include "backends/headless/dump.h"

#include <charconv>

#include "engine/core/components.h"
#include "engine/core/engine.h"
#include "engine/data/assets.h"

namespace td {

namespace {

DumpJson VecJson(const Vec3& v) { return DumpJson::array({v.x, v.y, v.z}); }

// Names and texts may hold any bytes a script wrote: bad UTF-8 is shown replaced, not thrown.
template <class J>
std::string Text(const J& j) {
  return j.dump(-1, ' ', false, J::error_handler_t::replace);
}

// Field dumps come from the reflection as plain JSON; keep their order, convert their type.
DumpJson Fields(const FieldTable& table, const void* self) {
  Json plain;
  DumpRecord(table, self, plain);
  DumpJson out = DumpJson::object();
  // Walking the table, not plain, sets the order. Text replaces bad UTF-8 before parse sees it,
  // since parse would throw on it.
  for (const auto& f : table.fields) out[f.name] = DumpJson::parse(Text(plain[f.name]));
  return out;
}

std::string Number(const DumpJson& j) {
  if (!j.is_number_float()) return Text(j);
  // Fields are floats: the shortest text that reads back as the same float.
  char buf[32];
  // Narrowing to float first drops the double's noise: 0.1f held as 0.10000000149 prints as 0.1.
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(j.get<double>()));
  std::string s(buf, r.ptr);
  // A whole number gets ".0" so it still reads as a float: 2 becomes 2.0. The "e" spares exponents
  // such as 1e+20, and the "n" spares nan and inf.
  if (s.find_first_of(".en") == std::string::npos) s += ".0";
  return s;
}

// Writes no padding before its first character, because the caller has already placed it after a
// key or an indent.
void Format(const DumpJson& j, int indent, std::string& out) {
  const std::string pad(static_cast<size_t>(indent) * 2, ' ');
  const std::string inner(static_cast<size_t>(indent + 1) * 2, ' ');
  if (j.is_object()) {
    if (j.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      // Wrapping the key as JSON gives it the same quoting and escaping as a value.
      out += inner + Text(DumpJson(it.key())) + ": ";
      Format(it.value(), indent + 1, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += pad + "}";
  } else if (j.is_array()) {
    // Up to eight plain values share one line, so a vector prints as [1.0, 2.0, 3.0]; a ninth
    // value or a nested one puts each element on its own line.
    bool flat = j.size() <= 8;
    for (const auto& e : j) flat = flat && e.is_primitive();
    if (j.empty() || flat) {
      out += "[";
      for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + Number(j[i]);
      out += "]";
      return;
    }
    out += "[\n";
    for (size_t i = 0; i < j.size(); ++i) {
      out += inner;
      Format(j[i], indent + 1, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += pad + "]";
  } else {
    out += Number(j);
  }
}

// Objects deeper than this below the dumped one are summed up, not listed: the dump and its
// formatting recurse once per level.
constexpr int kMaxDumpDepth = 64;

DumpJson DumpObjectAt(const Object& o, int depth) {
  DumpJson j = DumpJson::object();
  j["name"] = o.name;
  j["tag"] = o.tag();
  j["active"] = o.activeSelf();
  j["position"] = VecJson(o.position());
  j["rotation"] = o.rotation();
  j["scale"] = VecJson(o.localScale);
  DumpJson comps = DumpJson::array();
  for (const auto& b : o.behaviours()) {
    DumpJson c = DumpJson::object();
    c["type"] = b->TypeName();
    c["enabled"] = b->enabled();
    c["fields"] = Fields(b->Fields(), b->FieldSelf());
    comps.push_back(std::move(c));
  }
  j["components"] = std::move(comps);
  // The object at depth 64 still shows its own components, but "children" becomes a string there
  // instead of an array. Without children it keeps the empty array.
  if (depth >= kMaxDumpDepth && o.childCount() > 0) {
    j["children"] = std::to_string(o.childCount()) + " children, more than " + std::to_string(kMaxDumpDepth) +
                    " levels down: not shown";
    return j;
  }
  DumpJson kids = DumpJson::array();
  for (const Object* c : o.children()) kids.push_back(DumpObjectAt(*c, depth + 1));
  j["children"] = std::move(kids);
  return j;
}

}  // namespace

DumpJson DumpObject(const Object& o) { return DumpObjectAt(o, 0); }

// Each pointer is dereferenced unchecked, so the list must hold no nulls.
DumpJson DumpObjects(const std::vector<Object*>& objects) {
  DumpJson j = DumpJson::array();
  for (const Object* o : objects) j.push_back(DumpObject(*o));
  return j;
}

DumpJson DumpState(Engine& engine) {
  DumpJson j = DumpJson::object();
  j["scene"] = engine.scene().name();
  j["frame"] = engine.frame();
  j["time"] = engine.clock().timeExact();
  DumpJson assets = DumpJson::object();
  // A name for which Get returns null is left out of the dump.
  for (const std::string& name : ComponentRegistry::Get().AssetNames())
    if (Asset* a = engine.assets().Get(name)) assets[name] = Fields(a->Fields(), a->FieldSelf());
  j["assets"] = std::move(assets);
  j["objects"] = DumpObjects(engine.scene().roots());
  return j;
}

std::string FormatDump(const DumpJson& j) {
  std::string out;
  Format(j, 0, out);
  return out;
}

}  // namespace td
