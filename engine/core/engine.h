#pragma once
// The runtime: one scene, the clock, routines, physics, input, audio, data and the fixed frame.
//
// The frame, in order:
//  1. input: the first touch, UI clicks, OnTap of the topmost collider under a began touch
//  2. physics: bodies move, trigger contacts report Enter / Stay / Exit
//  3. Start of behaviours created since the last frame (creation order)
//  4. Update (creation order)
//  5. routines whose wait is over (in the order they began waiting)
//  6. LateUpdate
//  7. delayed calls and delayed destructions that are due
//  8. destruction: OnDestroy, then the object is gone and every Ref to it reads empty
//  9. a requested scene load
// 10. render (by the backend, after Step returns)
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/time/clock.h"
#include "engine/time/scheduler.h"

namespace td {

class PhysicsWorld;
class Input;
class AudioSystem;
class AssetStore;
class TemplateStore;
class SceneLibrary;

struct EngineConfig {
  std::string dataRoot = "data";  // holds scenes/ and templates/
  uint64_t seed = 1;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine whose frame is running (the last one created when none is).
  static Engine& Current();
  static Engine* CurrentOrNull();

  const EngineConfig& config() const { return config_; }
  Scene& scene() { return *scene_; }
  Clock& clock() { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  InvokeScheduler& invokes() { return invokes_; }
  Random& random() { return random_; }
  PhysicsWorld& physics() { return *physics_; }
  Input& input() { return *input_; }
  AudioSystem& audio() { return *audio_; }
  AssetStore& assets() { return *assets_; }
  TemplateStore& templates() { return *templates_; }
  SceneLibrary& scenes() { return *scenes_; }

  // One fixed frame of 1/60 s unscaled time.
  void Step();
  uint64_t frame() const { return clock_.frame(); }

  // Asks for a scene by name; it replaces the current one at the end of the frame. Only scenes
  // that exist under data/scenes/ are accepted: false (and a message in lastError) otherwise.
  bool LoadScene(const std::string& name);
  // Replaces the scene at once (start-up and tests). False with lastError on a bad file.
  bool LoadSceneNow(const std::string& name);
  // An empty scene (tests, tools).
  void ResetScene(const std::string& name = "Untitled");
  const std::string& lastError() const { return lastError_; }
  bool sceneLoadFailed() const { return sceneLoadFailed_; }

  Object* Instantiate(const Object& source, const Vec3& position, float rotation = 0, Object* parent = nullptr) {
    return scene_->Instantiate(source, position, rotation, parent);
  }
  void Destroy(Object* o, double delay = 0);
  void Destroy(Behaviour* b) { scene_->Destroy(b); }

  // How much larger than written every UI text is drawn (the player's text size); it lasts for
  // the run, across scene loads. Clamped to [0.5, 2].
  float textScale() const { return textScale_; }
  void SetTextScale(float s) { textScale_ = s < 0.5f ? 0.5f : (s > 2.f ? 2.f : s); }

  // Sends the application to the background (the phone's home screen); backends act on it.
  void SendToBackground() { ++backgroundRequests_; }
  int backgroundRequests() const { return backgroundRequests_; }

 private:
  bool ReplaceScene(const std::string& name);

  EngineConfig config_;
  Clock clock_;
  RoutineScheduler routines_{clock_};
  InvokeScheduler invokes_{clock_};
  Random random_;
  std::unique_ptr<AssetStore> assets_;
  std::unique_ptr<TemplateStore> templates_;
  std::unique_ptr<SceneLibrary> scenes_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  std::string lastError_;
  bool sceneLoadFailed_ = false;
  int backgroundRequests_ = 0;
  float textScale_ = 1;
  Engine* previous_ = nullptr;
};

// Short forms for game code; they act on the current engine.
namespace Time {
inline float deltaTime() { return Engine::Current().clock().deltaTime(); }
inline float time() { return Engine::Current().clock().time(); }
inline float timeScale() { return Engine::Current().clock().timeScale(); }
inline void SetTimeScale(float s) { Engine::Current().clock().SetTimeScale(s); }
inline uint64_t frameCount() { return Engine::Current().clock().frame(); }
}  // namespace Time

inline Object* Instantiate(const Object& source, const Vec3& position, float rotation = 0, Object* parent = nullptr) {
  return Engine::Current().Instantiate(source, position, rotation, parent);
}
inline void Destroy(Object* o, double delay = 0) { Engine::Current().Destroy(o, delay); }
inline void Destroy(Behaviour* b) { Engine::Current().Destroy(b); }
inline std::vector<Object*> FindGameObjectsWithTag(std::string_view tag) { return Engine::Current().scene().FindAllWithTag(tag); }
inline Object* FindWithTag(std::string_view tag) { return Engine::Current().scene().FindWithTag(tag); }
inline Object* FindObject(std::string_view nameOrPath) { return Engine::Current().scene().Find(nameOrPath); }
template <class T>
T* FindObjectOfType() { return Engine::Current().scene().FindObjectOfType<T>(); }

}  // namespace td
