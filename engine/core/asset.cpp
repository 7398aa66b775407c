#include "engine/core/asset.h"

namespace td {

Asset::Asset() { id_ = Registry::Get().Add(this, EntityKind::Asset); }
Asset::~Asset() { Registry::Get().Remove(id_); }

const FieldTable& Asset::Fields() const {
  static const FieldTable empty{"Asset", {}};
  return empty;
}

}  // namespace td
