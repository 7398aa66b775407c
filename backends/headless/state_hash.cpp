/*
 * Reduces the running game to one 64-bit number by feeding its values, in a fixed order, into a
 * single Hasher. StateHash writes the scene, clock, random source and assets first, then passes
 * each object to HashObject, which hands its behaviours to HashRecord. HashRecord and HashField
 * call each other down through the reflected field tables until HashScalar or LinkIdentity writes
 * a leaf. The order of the calls is part of the result, so moving, adding or dropping one changes
 * the hash of an unchanged game.
 */
#include "backends/headless/state_hash.h"

#include <bit>
#include <cstdio>
#include <string_view>

#include "engine/core/components.h"
#include "engine/core/engine.h"
#include "engine/data/assets.h"

namespace td {

namespace {

// 64-bit FNV-1a: simple, fixed and the same on every compiler.
class Hasher {
 public:
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      // The xor comes before the multiply, which is what makes this the 1a variant; the product
      // wraps modulo 2^64.
      h_ ^= p[i];
      h_ *= 1099511628211ull;
    }
  }
  void U64(uint64_t v) { Bytes(&v, sizeof v); }
  void Tag(char c) { Bytes(&c, 1); }
  void Double(double v) { U64(std::bit_cast<uint64_t>(v)); }
  void Float(float v) { U64(std::bit_cast<uint32_t>(v)); }
  // The length goes in first, so that "ab" then "c" does not feed the same bytes as "a" then "bc".
  void Str(std::string_view s) {
    U64(s.size());
    Bytes(s.data(), s.size());
  }
  void Vec(const Vec3& v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

void PathOf(Hasher& h, const Object& o) {
  for (const Object* p = &o; p; p = p->parent()) h.Str(p->name);
}

// A scene object by its creation order, a template by its path.
void ObjectIdentity(Hasher& h, const Object& o) {
  if (o.isTemplate()) {
    h.Tag('T');
    PathOf(h, o);
  } else {
    h.Tag('O');
    h.U64(o.creationOrder());
  }
}

// A letter precedes each kind of target, so an object and an asset cannot feed the same bytes by
// chance of their contents.
void LinkIdentity(Hasher& h, Handle handle) {
  EntityKind kind;
  Entity* e = Registry::Get().ResolveAny(handle, kind);
  if (!e) {
    h.Tag('N');  // empty, or its target is gone
    return;
  }
  switch (kind) {
    case EntityKind::Object: ObjectIdentity(h, *static_cast<Object*>(e)); break;
    case EntityKind::Behaviour: {
      auto* b = static_cast<Behaviour*>(e);
      h.Tag('B');
      h.Str(b->TypeName());
      if (!b->attached()) break;
      ObjectIdentity(h, b->object());
      // The position in the list tells apart two behaviours of the same type on one object.
      const auto& list = b->object().behaviours();
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == b) h.U64(i);
      break;
    }
    case EntityKind::Asset:
      h.Tag('A');
      h.Str(static_cast<Asset*>(e)->assetName);
      break;
    case EntityKind::None: h.Tag('N'); break;
  }
}

void HashScalar(Hasher& h, const ScriptValue& v) {
  switch (v.kind) {
    case ScriptValue::Kind::Number:
      h.Tag('n');
      h.Double(v.number);  // every field number converts to a double exactly
      break;
    case ScriptValue::Kind::Bool: h.Tag(v.boolean ? 't' : 'f'); break;
    case ScriptValue::Kind::String:
      h.Tag('s');
      h.Str(v.text);
      break;
    case ScriptValue::Kind::Ref: LinkIdentity(h, v.ref); break;
    case ScriptValue::Kind::None: h.Tag('-'); break;
  }
}

void HashRecord(Hasher& h, const FieldTable& table, const void* self);

// Through the field's operations only: records and lists (vectors and colours are lists of their
// components) are walked, everything else reads as one scalar.
void HashField(Hasher& h, const TypeOps& ops, const void* field) {
  // Records are tested first, then lists, and a plain read comes last. A list writes its count
  // before its elements, so [1],[2,3] and [1,2],[3] differ.
  if (ops.record) {
    HashRecord(h, *ops.record(), field);
  } else if (ops.size && ops.element && ops.elementOps) {
    size_t n = ops.size(field);
    h.U64(n);
    for (size_t i = 0; i < n; ++i) HashField(h, *ops.elementOps, ops.element(const_cast<void*>(field), i));
  } else if (ScriptValue v; ops.get && ops.get(field, v)) {
    HashScalar(h, v);
  } else {
    // A field that cannot be read still leaves a mark, but its value has no influence on the hash.
    h.Tag('?');
  }
}

// Fields go in by table order and without their names, so reordering a table changes the hash.
void HashRecord(Hasher& h, const FieldTable& table, const void* self) {
  for (const FieldDesc& f : table.fields) HashField(h, *f.ops, f.access(const_cast<void*>(self)));
}

void HashObject(Hasher& h, const Object& o) {
  h.U64(o.creationOrder());
  h.Str(o.name);
  h.Str(o.tag());
  h.Tag(o.activeSelf() ? 'a' : 'i');
  h.Tag(o.transformRoot() ? 'r' : 'l');
  h.U64(o.parent() ? o.parent()->creationOrder() : 0);
  h.Vec(o.localPosition);
  h.Float(o.localRotation);
  h.Vec(o.localScale);
  h.U64(o.behaviours().size());
  for (const auto& b : o.behaviours()) {
    h.Str(b->TypeName());
    h.Tag(b->enabled() ? 'e' : 'd');
    HashRecord(h, b->Fields(), b->FieldSelf());
  }
}

}  // namespace

uint64_t StateHash(Engine& engine) {
  Hasher h;
  h.Str(engine.scene().name());
  h.U64(engine.frame());
  h.U64(static_cast<uint64_t>(engine.clock().ticks()));
  h.Float(engine.clock().timeScale());
  // The random source's state, read from a copy so that the match is not disturbed.
  Random next = engine.random();
  // Four draws, 128 bits of output, stand for the generator's state.
  for (int i = 0; i < 4; ++i) h.U64(next.NextU32());
  // Names without an asset are skipped, so which assets are present also shapes the hash.
  for (const std::string& name : ComponentRegistry::Get().AssetNames())
    if (Asset* a = engine.assets().Get(name)) {
      h.Str(name);
      HashRecord(h, a->Fields(), a->FieldSelf());
    }
  h.U64(engine.scene().objects().size());
  for (const Object* o : engine.scene().objects()) HashObject(h, *o);
  return h.value();
}

std::string FormatStateHash(uint64_t hash) {
  // Sixteen digits and the terminating null; small values are padded, so 255 gives
  // 00000000000000ff.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}

}  // namespace td
