#pragma once
// A data asset: one instance per run, shared by every scene (the match state record is one).
#include <string>

#include "engine/core/reflect.h"
#include "engine/core/ref.h"

namespace td {

class Asset : public Entity {
 public:
  Asset();
  virtual ~Asset();
  using ReflectSelf = Asset;
  static const ClassInfo& StaticClassInfo();
  virtual const ClassInfo& classInfo() const;
  const FieldTable& Fields() const { return classInfo().fields; }
  void* FieldSelf() { return static_cast<Asset*>(this); }
  const void* FieldSelf() const { return static_cast<const Asset*>(this); }
  std::string assetName;
};

}  // namespace td
