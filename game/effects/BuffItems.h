#pragma once
// The effect half of a special item: which effect kind its hits attach, and the icon for it.
// The item's kind half (one of the five below) names the kind on the item's first frame.
#include "engine/core/engine.h"
#include "game/effects/EnemyDebuff.h"

namespace td {

class SpecialBuff : public Behaviour {
 public:
  Ref<EnemyDebuff> DeBuff;  // only its kind matters, never its values
  Ref<Object> DeBuffUIpreferb;

  TD_REFLECT(SpecialBuff)
};

// Shared part of the five item kind halves: finds the effect of its kind on `DeBuffpreferb`.
class SpecialBuffKind : public Behaviour {
 public:
  Ref<SpecialBuff> specialBuff;
  Ref<Object> DeBuffpreferb;

  void Start() override;

  TD_REFLECT(SpecialBuffKind)

 protected:
  virtual EnemyDebuff* KindOn(Object& effectTemplate) const = 0;
};

template <class Effect>
class SpecialBuffOf : public SpecialBuffKind {
 protected:
  EnemyDebuff* KindOn(Object& effectTemplate) const override { return effectTemplate.GetComponent<Effect>(); }
};

class dizzyBuff : public SpecialBuffOf<dizzyDebuff> {
 public:
  TD_REFLECT(dizzyBuff)
};
class EDefenceBuff : public SpecialBuffOf<EDefenceDebuff> {
 public:
  TD_REFLECT(EDefenceBuff)
};
class EMDefenceBuff : public SpecialBuffOf<EMDefenceDebuff> {
 public:
  TD_REFLECT(EMDefenceBuff)
};
class FireBuff : public SpecialBuffOf<FireDebuff> {
 public:
  TD_REFLECT(FireBuff)
};
class IceBuff : public SpecialBuffOf<IceDebuff> {
 public:
  TD_REFLECT(IceBuff)
};

}  // namespace td
