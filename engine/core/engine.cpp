/*
 * Owns the subsystems and drives them one frame at a time. The constructor, Step and scene
 * replacement make this engine the current one, so code using the global short forms acts on it.
 * LoadScene only stores a name, which Step picks up after destroyed objects are flushed, while
 * LoadSceneNow acts at once; both end in ReplaceScene, which falls back to the previous scene when
 * a load fails.
 */
#include "engine/core/engine.h"

#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/core/engine_components.h"
#include "engine/data/assets.h"
#include "engine/data/scene_library.h"
#include "engine/data/templates.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"

namespace td {

namespace {
Engine* g_current = nullptr;
}

Engine& Engine::Current() { return *g_current; }
Engine* Engine::CurrentOrNull() { return g_current; }

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
  // Engines can nest: the one that was current is remembered here and put back by the destructor,
  // so they should be destroyed in reverse order of creation.
  previous_ = g_current;
  g_current = this;
  RegisterEngineComponents();
  assets_ = std::make_unique<AssetStore>(*this);
  templates_ = std::make_unique<TemplateStore>(*this);
  scenes_ = std::make_unique<SceneLibrary>(*this);
  physics_ = std::make_unique<PhysicsWorld>(*this);
  input_ = std::make_unique<Input>(*this);
  audio_ = std::make_unique<AudioSystem>(*this);
  scene_ = std::make_unique<Scene>(*this, "Untitled");
}

Engine::~Engine() {
  // OnDestroy code that asks for the current engine must reach this one, even if another was
  // current until now.
  g_current = this;
  // Every OnDestroy runs while the scene and the subsystems still exist (it may call Destroy).
  scene_->DestroyAll();
  scene_.reset();
  audio_.reset();
  input_.reset();
  physics_.reset();
  templates_.reset();
  scenes_.reset();
  assets_.reset();
  g_current = previous_;
}

void Engine::Step() {
  g_current = this;
  clock_.Advance();
  input_->ProcessFrame();
  // Contacts are not stepped while time stands still, as in a fixed-step physics loop.
  if (clock_.deltaTime() > 0) physics_->Step(clock_.deltaTime());
  scene_->RunStarts();
  scene_->RunUpdates();
  routines_.ResumeDue();
  scene_->RunLateUpdates();
  invokes_.RunDue();
  scene_->FlushDestroyed();
  if (!pendingScene_.empty()) {
    std::string name;
    // Taking the name out first empties the request, so a LoadScene call made while the scene is
    // being replaced survives for the next frame.
    name.swap(pendingScene_);
    ReplaceScene(name);
  }
}

void Engine::Destroy(Object* o, double delay) {
  if (!o) return;
  if (delay <= 0) {
    scene_->Destroy(o);
    return;
  }
  // A Ref rather than the raw pointer, since the object may be destroyed by other means before the
  // delay ends. The empty handle leaves the call without an owning behaviour.
  Ref<Object> ref(o);
  invokes_.Invoke(Handle{}, "", [this, ref] {
    if (ref) scene_->Destroy(ref.get());
  }, delay);
}

bool Engine::LoadScene(const std::string& name) {
  // Checked at request time, so the caller learns of an unknown name at once and the running scene
  // stays.
  if (!scenes_->Exists(name)) {
    lastError_ = scenes_->UnknownMessage(name);
    std::fprintf(stderr, "%s\n", lastError_.c_str());
    return false;
  }
  pendingScene_ = name;
  return true;
}

bool Engine::LoadSceneNow(const std::string& name) {
  if (!scenes_->Exists(name)) {
    lastError_ = scenes_->UnknownMessage(name);
    return false;
  }
  return ReplaceScene(name);
}

void Engine::ResetScene(const std::string& name) {
  g_current = this;
  scene_->DestroyAll();
  scene_.reset();
  scene_ = std::make_unique<Scene>(*this, name);
}

bool Engine::ReplaceScene(const std::string& name) {
  g_current = this;
  // Copied because the scene that holds the name is about to be deleted.
  std::string previous = scene_->name();
  scene_->DestroyAll();
  // Assigning the new scene directly would construct it while the old one still existed.
  scene_.reset();
  scene_ = std::make_unique<Scene>(*this, name);
  std::string error;
  if (!scenes_->Load(name, *scene_, error)) {
    lastError_ = error;
    sceneLoadFailed_ = true;
    std::fprintf(stderr, "%s\n", error.c_str());
    // A broken stage file must not leave the player on an empty screen: go back where we were.
    if (previous != name && scenes_->Exists(previous)) {
      // A second failure is kept out of lastError_, which goes on describing the scene that was
      // asked for.
      std::string ignored;
      scene_ = std::make_unique<Scene>(*this, previous);
      // If the previous scene fails as well, a fresh empty one under its name replaces whatever
      // was partly loaded.
      if (!scenes_->Load(previous, *scene_, ignored)) scene_ = std::make_unique<Scene>(*this, previous);
    }
    // Still false after a successful return to the previous scene, because the requested one did
    // not load.
    return false;
  }
  sceneLoadFailed_ = false;
  return true;
}

}  // namespace td
