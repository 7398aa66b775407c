// Registers the bond display and the bonds' stat bonuses under the names the data files use.
#include "engine/core/components.h"
#include "game/bonds/Bond.h"
#include "game/bonds/InstrumentBonus.h"
#include "game/bonds/SniperBonus.h"
#include "game/bonds/StatBonuses.h"
#include "game/register.h"

namespace td {
void RegisterBondComponents() {
  auto& r = ComponentRegistry::Get();
#define TD_REGISTER(Class) r.Register<Class>(#Class);
  TD_REGISTER(Bond)
  TD_REGISTER(Allbond)
  TD_REGISTER(Bondbutton)
  TD_REGISTER(InstumentButton)
  TD_REGISTER(InstrumentBonus)
  TD_REGISTER(SummonBonus)
  TD_REGISTER(BigkillBonus)
  TD_REGISTER(ShootBonus)
  TD_REGISTER(ControllerBonus)
  TD_REGISTER(TimerBonus)
  TD_REGISTER(GunBonus)
  TD_REGISTER(MagicBonus)
  TD_REGISTER(MassacreBonus)
  TD_REGISTER(SpeedBonus)
  TD_REGISTER(SolorSystemBonus)
  TD_REGISTER(SniperBonus)
#undef TD_REGISTER
  // Lets tower code ask "does this object carry any bond bonus?" by name.
  r.RegisterBase<BondBonus>("BondBonus");
}
}  // namespace td
