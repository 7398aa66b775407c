#pragma once
namespace td {
// Every component class the platform offers to data files (colliders, sprites, UI, audio...).
// Idempotent; the engine calls it when it is created.
void RegisterEngineComponents();
void RegisterPhysicsComponents();
void RegisterUiComponents();
void RegisterRenderComponents();
void RegisterAudioComponents();
}  // namespace td
