// Registers this module's components under the names the data files use.
#include "engine/audio/audio.h"
#include "engine/core/components.h"

namespace td {
void RegisterAudioComponents() { ComponentRegistry::Get().Register<AudioSource>("AudioSource"); }
}  // namespace td
