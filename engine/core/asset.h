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
  virtual const FieldTable& Fields() const;
  virtual void* FieldSelf() { return this; }
  virtual const void* FieldSelf() const { return this; }
  std::string assetName;
};

}  // namespace td
