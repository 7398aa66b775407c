/*
 * Keeps the layer names with one 32-bit mask per layer of the layers it meets, and one mask of the
 * layers a touch passes through. Load parses a file and hands it to Read, which checks the whole
 * table in local copies before it replaces the members. The type operations at the end turn a name
 * into the stored number and back. They go through LayersInUse, so a number means something only
 * against the table in use at that moment.
 */
#include "engine/physics/layers.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/data/loader.h"
#include "engine/physics/world.h"

namespace td {

namespace {

constexpr uint32_t kAllLayers = ~0u;

// Gives an empty string when there is no close name, so callers append the result without a check.
std::string Hint(std::string_view wrong, const std::vector<std::string>& names) {
  std::string best = ClosestName(wrong, names);
  return best.empty() ? std::string() : " (did you mean \"" + best + "\"?)";
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

}  // namespace

ContactLayers::ContactLayers() : names_{"Default", "Enemy", "Projectile", "Tower", "Fighter", "Item", "UI"} {
  // All 32 masks are filled, not just the seven named ones, so a number past the list meets
  // everything.
  for (uint32_t& m : meets_) m = kAllLayers;
  // A wave's enemies walk through each other and a volley's shots fly through each other:
  // nothing reads those contacts, and they would be nearly all of them.
  for (int apart : {Find("Enemy"), Find("Projectile")}) meets_[apart] &= ~(1u << apart);
  // Find reads names_, which the initialiser list has already filled. A name missing from that
  // list would give -1, which is no valid shift.
  untouched_ = 1u << Find("Projectile");
}

bool ContactLayers::Load(const std::filesystem::path& file, const std::string& shown, std::string& error) {
  Json doc;
  if (!ReadJsonFile(file, shown, doc, error)) return false;
  return Read(doc, shown, error);
}

bool ContactLayers::Read(const Json& doc, const std::string& shown, std::string& error) {
  // Returns false so that a check can set the error and leave in one statement. With the path
  // "apart[0][1]" the text reads as file, path, then message.
  auto fail = [&](const std::string& path, const std::string& message) {
    error = shown + ": " + (path.empty() ? "" : path + ": ") + message;
    return false;
  };
  if (!doc.is_object()) return fail("", "expected an object with \"layers\" and \"apart\", got " + DescribeJson(doc));
  const std::vector<std::string> keys = {"layers", "apart", "untouched"};
  // Refusing unknown keys catches a misspelt "untouched", which is optional and would otherwise be
  // ignored in silence.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
      return fail(it.key(), "unknown key of the layer table" + Hint(it.key(), keys));
  for (const std::string& k : {std::string("layers"), std::string("apart")})
    if (!doc.contains(k)) return fail(k, "missing: the layer table gives both \"layers\" and \"apart\"");

  const Json& list = doc["layers"];
  if (!list.is_array() || list.empty()) return fail("layers", "expected a list of layer names, got " + DescribeJson(list));
  // Each layer needs its own bit in a 32-bit mask.
  if (list.size() > kMaxLayers)
    return fail("layers", "at most " + std::to_string(kMaxLayers) + " layers, got " + std::to_string(list.size()));
  std::vector<std::string> names;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = "layers[" + std::to_string(i) + "]";
    if (!list[i].is_string() || list[i].get<std::string>().empty())
      return fail(at, "expected a layer name, got " + DescribeJson(list[i]));
    std::string name = list[i].get<std::string>();
    // Position 0 is also the value a ContactLayer starts with.
    if (i == 0 && name != "Default")
      return fail(at, "expected \"Default\" first (colliders that name no layer are on it), got " + DescribeJson(list[i]));
    for (const std::string& n : names)
      if (n == name) return fail(at, "\"" + name + "\" is listed twice");
    names.push_back(std::move(name));
  }

  // The number of the layer named at `at`, or -1 after a failure.
  auto layerAt = [&](const Json& j, const std::string& at) {
    if (!j.is_string()) {
      fail(at, "expected a layer name, got " + DescribeJson(j));
      return -1;
    }
    const std::string name = j.get<std::string>();
    // Searches the names just read, since names_ still holds the previous list until the end.
    auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) {
      fail(at, "unknown layer \"" + name + "\"" + Hint(name, names) + "; the layers are " + JoinNames(names));
      return -1;
    }
    return static_cast<int>(found - names.begin());
  };

  uint32_t meets[kMaxLayers];
  // Everything meets at first, and "apart" only clears bits, so listing a pair twice does no harm.
  for (uint32_t& m : meets) m = kAllLayers;
  const Json& apart = doc["apart"];
  if (!apart.is_array()) return fail("apart", "expected a list of layer pairs, got " + DescribeJson(apart));
  for (size_t i = 0; i < apart.size(); ++i) {
    const std::string at = "apart[" + std::to_string(i) + "]";
    const Json& pair = apart[i];
    if (!pair.is_array() || pair.size() != 2)
      return fail(at, "expected a pair of layer names such as [\"Enemy\", \"Enemy\"], got " + DescribeJson(pair));
    int ab[2];
    for (size_t k = 0; k < 2; ++k)
      if ((ab[k] = layerAt(pair[k], at + "[" + std::to_string(k) + "]")) < 0) return false;
    // Both directions are cleared because the contact search reads the mask of just one side. If
    // Enemy is 1 and Tower is 2, mask 1 loses bit 2 (value 4) and mask 2 loses bit 1 (value 2).
    meets[ab[0]] &= ~(1u << ab[1]);
    meets[ab[1]] &= ~(1u << ab[0]);
  }

  // A file without this key leaves the mask at 0, so touches land on all its layers; the built-in
  // Projectile setting does not carry over.
  uint32_t untouched = 0;
  if (doc.contains("untouched")) {
    const Json& list = doc["untouched"];
    if (!list.is_array()) return fail("untouched", "expected a list of layer names, got " + DescribeJson(list));
    for (size_t i = 0; i < list.size(); ++i) {
      const int layer = layerAt(list[i], "untouched[" + std::to_string(i) + "]");
      if (layer < 0) return false;
      untouched |= 1u << layer;
    }
  }

  // Every check has passed by now. An earlier assignment would let a failed read leave names and
  // masks that disagree.
  names_ = std::move(names);
  std::copy(std::begin(meets), std::end(meets), std::begin(meets_));
  untouched_ = untouched;
  return true;
}

int ContactLayers::Find(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& ContactLayers::Name(int index) const {
  // Static, so the returned reference stays valid. Read refuses empty names, so "" can only mean
  // that the number has no name.
  static const std::string none;
  return index >= 0 && static_cast<size_t>(index) < names_.size() ? names_[static_cast<size_t>(index)] : none;
}

// The built-in table serves when no engine is running, so layer names can still be resolved.
const ContactLayers& LayersInUse() {
  static const ContactLayers builtIn;
  Engine* e = Engine::CurrentOrNull();
  return e ? e->physics().layers() : builtIn;
}

template <>
const TypeOps& TypeOpsFor<ContactLayer>() {
  static const TypeOps ops = [] {
    TypeOps o;
    o.expected = "a layer name";
    o.load = [](const Json& j, void* f, LoadContext& ctx) {
      Engine* e = Engine::CurrentOrNull();
      // After a failed load the engine still holds the built-in layers. Checking names against
      // those would report false unknown layers and hide the real cause.
      if (e && !e->physics().layerError().empty()) {
        ctx.Error("the layer table cannot be used: " + e->physics().layerError());
        return;
      }
      if (!j.is_string()) {
        ctx.Expected("a layer name", j);
        return;
      }
      const ContactLayers& layers = LayersInUse();
      const std::string name = j.get<std::string>();
      int index = layers.Find(name);
      if (index < 0) {
        ctx.Error("unknown layer \"" + name + "\"" + Hint(name, layers.names()) + "; the layers are " +
                  JoinNames(layers.names()));
        return;
      }
      // Find gives at most 31 here, so the narrowing loses nothing.
      static_cast<ContactLayer*>(f)->index = static_cast<uint8_t>(index);
    };
    o.dump = [](const void* f, Json& out) {
      int index = static_cast<const ContactLayer*>(f)->index;
      const std::string& name = LayersInUse().Name(index);
      // A number without a name, such as 9 with the seven built-in layers, is written as the
      // number itself.
      if (name.empty()) out = index;
      else out = name;
    };
    o.copy = [](void* d, const void* s, const CloneMap&) {
      *static_cast<ContactLayer*>(d) = *static_cast<const ContactLayer*>(s);
    };
    o.get = [](const void* f, ScriptValue& out) {
      int index = static_cast<const ContactLayer*>(f)->index;
      const std::string& name = LayersInUse().Name(index);
      out = name.empty() ? ScriptValue::Num(index) : ScriptValue::Str(name);
      return true;
    };
    o.set = [](void* f, const ScriptValue& v) {
      // Stays -1 unless the value is a known name or a whole number from 0 to 31, named or not.
      // The range is tested before the cast to int, which also keeps NaN out; 3.5 becomes 3,
      // differs from the original and is refused.
      int index = -1;
      if (v.kind == ScriptValue::Kind::String) index = LayersInUse().Find(v.text);
      else if (v.kind == ScriptValue::Kind::Number && v.number >= 0 && v.number < ContactLayers::kMaxLayers &&
               v.number == static_cast<double>(static_cast<int>(v.number)))
        index = static_cast<int>(v.number);
      // A refused value leaves the field as it was.
      if (index < 0) return false;
      static_cast<ContactLayer*>(f)->index = static_cast<uint8_t>(index);
      return true;
    };
    return o;
  }();
  return ops;
}

}  // namespace td
