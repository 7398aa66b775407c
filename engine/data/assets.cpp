/*
 * Creates a data asset on its first request and returns that same instance afterwards; an unknown
 * name stores nothing, so asking again gives the same error.
 */
#include "engine/data/assets.h"

#include "engine/core/components.h"
#include "engine/data/loader.h"

namespace td {

Asset* AssetStore::Get(const std::string& name, std::string* error) {
  auto it = assets_.find(name);
  if (it != assets_.end()) return it->second.get();
  auto a = ComponentRegistry::Get().CreateAsset(name);
  if (!a) {
    if (error) *error = "unknown asset \"" + name + "\"" + DidYouMean(name, ComponentRegistry::Get().AssetNames());
    return nullptr;
  }
  a->assetName = name;
  return (assets_[name] = std::move(a)).get();
}

}  // namespace td
