/*
 * Enters an asset in the entity registry on construction, takes it out on destruction, and builds
 * the parentless class record on first use.
 */
#include "engine/core/asset.h"

namespace td {

Asset::Asset() { id_ = Registry::Get().Add(this, EntityKind::Asset); }
Asset::~Asset() { Registry::Get().Remove(id_); }

const ClassInfo& Asset::StaticClassInfo() {
  static const ClassInfo info("Asset", nullptr, ClassKeyOf<Asset>(), typeid(Asset), EntityKind::Asset);
  return info;
}

const ClassInfo& Asset::classInfo() const { return StaticClassInfo(); }

}  // namespace td
