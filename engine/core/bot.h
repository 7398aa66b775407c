#pragma once
// A player that drives a scene by itself: the runners (headless, the window's screenshot and
// no-display modes, the benchmarks) step frames and let it act before each one; the game
// implements it. Bots register per scene prefix.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace td {

class Engine;

class Bot {
 public:
  virtual ~Bot();
  // Called before every frame the runner steps; may set input or act on the scene directly.
  virtual void BeforeFrame(Engine& engine) = 0;
  // True once the bot has nothing more to play (the stage is won or lost).
  virtual bool Done(Engine& engine) const = 0;
  // Prints the bot's summary; the result is td-sim's exit code.
  virtual int Report(Engine& engine) = 0;
};

// Scenes whose name starts with `scenePrefix` are played by bots from `make`. A later
// registration of the same prefix and policy replaces the earlier one. A policy names a style of
// play; the empty policy is the scene's default player.
void RegisterBot(std::string scenePrefix, std::function<std::unique_ptr<Bot>()> make);
void RegisterBot(std::string scenePrefix, std::string policy, std::function<std::unique_ptr<Bot>()> make);
// A bot of that policy for the scene (the longest matching prefix wins), or null when none is
// registered.
std::unique_ptr<Bot> MakeBot(const std::string& scene, const std::string& policy = "");
// The policies registered for the scene's bots, sorted ("" for the default one).
std::vector<std::string> BotPolicies(const std::string& scene);

}  // namespace td
