// Registers this folder's behaviours under the names the data files use.
#include "game/presentation/register_presentation.h"

#include "engine/core/components.h"
#include "game/presentation/ChangeScale.h"
#include "game/presentation/DeviceInputScreen.h"
#include "game/presentation/GifScript.h"
#include "game/presentation/GifScriptNoDestroy.h"
#include "game/presentation/KeepUpright.h"
#include "game/presentation/LongPressScene.h"
#include "game/presentation/RotateObject.h"
#include "game/presentation/UnitRecord.h"

namespace td {
// A new behaviour in this folder needs its own line here. The string is the key, separate from the
// C++ name: renaming a class must leave its string alone, or data written with the old name no
// longer matches.
void RegisterPresentationComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<GifScriptNoDestroy>("GifScriptNoDestroy");
  r.Register<GifScript>("GifScript");
  r.Register<Destroyself>("Destroyself");
  r.Register<ChangeScale>("ChangeScale");
  r.Register<RotateObject>("RotateObject");
  r.Register<KeepUpright>("KeepUpright");
  r.Register<DeviceInputScreen>("DeviceInputScreen");
  r.Register<LongPressScene>("LongPressScene");
  // Entered as a base, unlike the others: its HeldInPlace is a default for derived records to
  // override.
  r.RegisterBase<UnitRecord>("UnitRecord");
}
}  // namespace td
