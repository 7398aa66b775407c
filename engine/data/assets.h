#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include "engine/core/asset.h"
namespace td {
class Engine;
class AssetStore {
 public:
  explicit AssetStore(Engine&) {}
  Asset* Get(const std::string& name);
 private:
  std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
};
}  // namespace td
