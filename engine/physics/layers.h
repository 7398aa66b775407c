#pragma once
// Contact layers. Every collider is on one layer, and a table says which layers meet: colliders
// on layers that do not meet are never paired, so a crowd that cannot touch itself (the enemies
// on the road, the shots in the air) costs the contact search next to nothing.
//
// The table is <dataRoot>/layers.json, read once when the engine starts:
//
//   {
//     "layers": ["Default", "Enemy", "Projectile", ...],
//     "apart": [["Enemy", "Enemy"], ["Projectile", "Projectile"]],
//     "untouched": ["Projectile"]
//   }
//
// "layers" names at most 32 layers, "Default" first: a collider whose data names no layer is on
// it. Every pair of layers meets unless "apart" lists it. Without the file the layers are Default,
// Enemy, Projectile, Tower, Fighter, Item and UI, and only Enemy-Enemy and Projectile-Projectile
// are apart. "untouched" (optional) lists the layers a touch passes through: the point query that
// picks what a finger is on skips their colliders (by default the Projectile layer's). Data names a
// collider's layer ("layer": "Enemy"); an unknown name is a load error.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflect.h"

namespace td {

// The layer a collider is on: its number in the layer list.
struct ContactLayer {
  uint8_t index = 0;
  friend bool operator==(const ContactLayer&, const ContactLayer&) = default;
};

// Data and the script name a layer; it is stored as its number.
template <>
const TypeOps& TypeOpsFor<ContactLayer>();

class ContactLayers {
 public:
  static constexpr int kMaxLayers = 32;
  static constexpr const char* kFileName = "layers.json";

  ContactLayers();  // the built-in list and table

  // Replaces the list and table with a file's; on failure nothing changes and `error` names the
  // file (as `shown`), the JSON path and what was expected.
  bool Load(const std::filesystem::path& file, const std::string& shown, std::string& error);
  bool Read(const Json& doc, const std::string& shown, std::string& error);

  // The layer's number, or -1 when no layer has that name.
  int Find(std::string_view name) const;
  // The layer's name; "" for a number past the list.
  const std::string& Name(int index) const;
  const std::vector<std::string>& names() const { return names_; }
  // Layers that meet `layer`, one bit each. Numbers past the list meet everything.
  uint32_t MeetMask(int layer) const { return meets_[static_cast<unsigned>(layer) % kMaxLayers]; }
  bool Meet(int a, int b) const { return (MeetMask(a) >> (static_cast<unsigned>(b) % kMaxLayers)) & 1u; }
  // Whether a touch can land on a collider of `layer`: a finger passes through the layers listed as
  // "untouched" (a shot flying over a tower must not take the tap meant for the tower).
  bool Touched(int layer) const { return !((untouched_ >> (static_cast<unsigned>(layer) % kMaxLayers)) & 1u); }

 private:
  std::vector<std::string> names_;
  uint32_t meets_[kMaxLayers];
  uint32_t untouched_ = 0;
};

// The layers data names are read against: the running engine's, or the built-in ones.
const ContactLayers& LayersInUse();

}  // namespace td
