/*
 * Runs the physics, UI, render and audio registrations on the first call only.
 */
#include "engine/core/engine_components.h"

namespace td {

void RegisterEngineComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPhysicsComponents();
  RegisterUiComponents();
  RegisterRenderComponents();
  RegisterAudioComponents();
}

}  // namespace td
