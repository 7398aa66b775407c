#pragma once
// An item's values and its info panel. Worn on a tower, the item adds its values to the tower's
// item terms; taken off, it subtracts them again.
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace td {

class BuffDrag;
class EquipItemDrag;

class Buff : public Behaviour {
 public:
  std::string buffeffect;  // the description its info panel shows
  float Buffdamage = 0;
  float Buffmagic = 0;
  float Buffspead = 0;       // attack speed, percent of the base rate
  float Buffcrit = 0;        // crit chance, percentage points
  float BuffdamageRate = 0;  // crit damage, percentage points
  int BuffCD = 0;            // extra energy per attack
  Ref<BuffDrag> buffDrag;    // empty on the electric item
  bool canskillCrit = false;
  int sheepnum = 0;          // attack-ramp step per attack
  Ref<Object> propertyUI;
  Ref<Object> propertyUIPrefab;
  Ref<Object> PreferbCanvas;  // "propertyCanvas"
  Ref<Camera> mainCamera;

  void Start() override;
  // A tap on an item in the bar opens or closes its info panel.
  void OnTap() override;
  void OnDestroy() override;

  // Adds the values to the tower the item is worn on (only items with a BuffDrag).
  void AddEffect();
  // Takes them back.
  void DeleteEffect();
  // Worn by a tower, whichever kind of drag the item has.
  bool isWorn() const;

  TD_REFLECT(Buff)

 private:
  void Apply(float sign);
};

}  // namespace td

// The drag half's fields refer back to this class; both are complete in every file that uses either.
#include "game/items/BuffDrag.h"
