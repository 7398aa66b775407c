#pragma once
// Data assets: one instance of each per run (the match state record "GameData" is one), created
// on first use and kept across scene loads, so every scene refers to the same record.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/asset.h"

namespace td {

class Engine;

class AssetStore {
 public:
  explicit AssetStore(Engine&) {}

  // The run's instance of a registered asset class; null with a message for any other name.
  Asset* Get(const std::string& name, std::string* error = nullptr);
  template <class T>
  T* Get(const std::string& name) {
    return dynamic_cast<T*>(Get(name, nullptr));
  }
  // Whether the asset exists already (it is not created by asking).
  bool Created(const std::string& name) const { return assets_.count(name) > 0; }

 private:
  std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
};

}  // namespace td
