#include "engine/core/bot.h"

#include <map>

namespace td {

Bot::~Bot() = default;

namespace {
std::map<std::string, std::function<std::unique_ptr<Bot>()>>& Bots() {
  static std::map<std::string, std::function<std::unique_ptr<Bot>()>> bots;
  return bots;
}
}  // namespace

void RegisterBot(std::string scenePrefix, std::function<std::unique_ptr<Bot>()> make) {
  Bots()[std::move(scenePrefix)] = std::move(make);
}

std::unique_ptr<Bot> MakeBot(const std::string& scene) {
  const std::function<std::unique_ptr<Bot>()>* best = nullptr;
  size_t bestLen = 0;
  for (const auto& [prefix, make] : Bots())
    if (scene.compare(0, prefix.size(), prefix) == 0 && (!best || prefix.size() > bestLen)) {
      best = &make;
      bestLen = prefix.size();
    }
  return best && *best ? (*best)() : nullptr;
}

}  // namespace td
