#pragma once
// Tests read fields by their data names, as the headless runner's scripts do.
#include <string_view>

#include "engine/core/behaviour.h"

namespace td {

// A number field of a behaviour read by its reflected name; `fallback` when there is none.
inline float ReadNumberField(const Behaviour& b, std::string_view field, float fallback = 0) {
  const FieldDesc* f = b.Fields().Find(field);
  if (!f || !f->ops->get) return fallback;
  ScriptValue v;
  if (!f->ops->get(f->access(const_cast<Behaviour&>(b).FieldSelf()), v)) return fallback;
  if (v.kind == ScriptValue::Kind::Number) return static_cast<float>(v.number);
  if (v.kind == ScriptValue::Kind::Bool) return v.boolean ? 1.f : 0.f;
  return fallback;
}

}  // namespace td
