// Registers the bond display, the bonds' bonuses, the Fire bond's seekers and burns and the
// Electric bond's hand-out of the electric item under the names the data files use.
#include "game/bonds/register_bonds.h"

#include "engine/core/components.h"
#include "game/bonds/Bond.h"
#include "game/bonds/BondPanel.h"
#include "game/bonds/ElectricAddBuff.h"
#include "game/bonds/ElectricBonus.h"
#include "game/bonds/FireBonus.h"
#include "game/bonds/FireBonusTower.h"
#include "game/bonds/FireOnEnemy.h"
#include "game/bonds/FireToEnemy.h"
#include "game/bonds/InstrumentBonus.h"
#include "game/bonds/SniperBonus.h"
#include "game/bonds/StatBonuses.h"

namespace td {
void RegisterBondComponents() {
  auto& r = ComponentRegistry::Get();
#define TD_REGISTER(Class) r.Register<Class>(#Class);
  TD_REGISTER(Bond)
  TD_REGISTER(Allbond)
  TD_REGISTER(Bondbutton)
  TD_REGISTER(BondPanel)
  TD_REGISTER(BondPanelEntry)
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
  TD_REGISTER(FireBonus)
  TD_REGISTER(FireBonusTower)
  TD_REGISTER(FireToEnemy)
  TD_REGISTER(FireOnEnemy)
  TD_REGISTER(ElectricBonus)
  TD_REGISTER(ElectricAddBuff)
#undef TD_REGISTER
  r.RegisterBase<BondBonus>("BondBonus");
}
}  // namespace td
