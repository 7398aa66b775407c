#include "game/bonds/ElectricBonus.h"

#include "engine/core/reflect_define.h"

namespace td {

namespace {
struct Fractions {
  float stats;  // damage, crit and magic
  float speed;  // attack speed
};
constexpr Fractions kFractions[] = {{0, 0}, {0.07f, 0.04f}, {0.12f, 0.07f}, {0.18f, 0.1f}};
}  // namespace

void ElectricBonus::ApplyLevel(int level) {
  TowerDefault& t = *towerDefault;
  if (t.isDown) {
    elcdamage = elcspeeed = elccrit = elcmagic = 0;
    return;
  }
  const Fractions* f = RowFor(kFractions, level);
  if (!f) return;  // other levels keep the last shares
  // The tower's own electric bonus is left out, so a wearer never feeds on its own item.
  elcdamage = (t.damage - t.elecdamage) * f->stats;
  elcspeeed = (t.attackSpeed - t.elecspeed) * f->speed;
  elccrit = (t.CritRate - t.eleccrit) * f->stats;
  elcmagic = (t.magic - t.elecmagic) * f->stats;
}

TD_FIELDS_OF(ElectricBonus, BondBonus)
  TD_INHERIT TD_FIELD(ElectricBond) TD_FIELD(elcdamage) TD_FIELD(elcspeeed) TD_FIELD(elccrit)
  TD_FIELD(elcmagic)
TD_FIELDS_END

}  // namespace td
