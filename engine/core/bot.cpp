/*
 * Keeps bot factories in a two-level map and builds bots on request. A lookup first settles on the
 * longest prefix that the scene name starts with, then searches that prefix's policies alone. A
 * policy known only under a shorter prefix is therefore not found.
 */
#include "engine/core/bot.h"

#include <map>

namespace td {

Bot::~Bot() = default;

namespace {
using Make = std::function<std::unique_ptr<Bot>()>;
// Keyed by scene prefix, then policy.
std::map<std::string, std::map<std::string, Make>>& Bots() {
  static std::map<std::string, std::map<std::string, Make>> bots;
  return bots;
}

// The policies of the longest registered prefix of `scene`, or null.
const std::map<std::string, Make>* PoliciesFor(const std::string& scene) {
  const std::map<std::string, Make>* best = nullptr;
  size_t bestLen = 0;
  // With "stage" and "stage_boss" registered, "stage_boss_2" matches both and the 10-character
  // prefix wins. An empty prefix matches too, but its length 0 never exceeds bestLen, hence the
  // separate test of best.
  for (const auto& [prefix, policies] : Bots())
    if (scene.compare(0, prefix.size(), prefix) == 0 && (!best || prefix.size() > bestLen)) {
      best = &policies;
      bestLen = prefix.size();
    }
  return best;
}
}  // namespace

void RegisterBot(std::string scenePrefix, Make make) { RegisterBot(std::move(scenePrefix), "", std::move(make)); }

void RegisterBot(std::string scenePrefix, std::string policy, Make make) {
  Bots()[std::move(scenePrefix)][std::move(policy)] = std::move(make);
}

std::unique_ptr<Bot> MakeBot(const std::string& scene, const std::string& policy) {
  const auto* policies = PoliciesFor(scene);
  if (!policies) return nullptr;
  auto it = policies->find(policy);
  // An empty factory gives null here, since calling it would throw.
  return it != policies->end() && it->second ? it->second() : nullptr;
}

std::vector<std::string> BotPolicies(const std::string& scene) {
  std::vector<std::string> out;
  if (const auto* policies = PoliciesFor(scene))
    for (const auto& [name, make] : *policies) out.push_back(name);
  return out;
}

}  // namespace td
