#pragma once
// What every bond bonus on a tower shares: it finds its bond entry by the bond's object name,
// takes its tower's stats record and, every half second for the tower's whole life, turns the
// bond level into the tower's bonus values.
#include <cstddef>

#include "engine/core/engine.h"
#include "game/bonds/Bond.h"
#include "game/towers/core/TowerDefault.h"
#include "game/towers/core/TowerParts.h"

namespace td {

class BondBonus : public TowerBonus {
 public:
  Ref<TowerDefault> towerDefault;

  void Start() override;

  TD_REFLECT(BondBonus)

 protected:
  Routine CheckBondlevel();
  // Looks up the bond entry and the tower record; Start calls it before scheduling.
  void FindLinks();
  // The level of the bond entry, or -1 when there is none (a level without a row: no change).
  int BondLevel();
  // One pass: the bond's level into the tower; nothing without a bond entry or a tower record.
  void ApplyOnce();

  // The row of a per-level value table, or null for a level the table has no row for.
  template <class Row, size_t N>
  static const Row* RowFor(const Row (&table)[N], int level) {
    return level >= 0 && level < static_cast<int>(N) ? &table[level] : nullptr;
  }

  virtual const char* BondObjectName() const = 0;
  virtual Ref<Bond>& BondField() = 0;
  virtual void ApplyLevel(int level) = 0;
};

}  // namespace td
