/*
 * Fills a panel's text labels from a linked fighter's current stats. Awake gathers the labels,
 * SetTarget links the fighter's parts, and Update hands UpdateUI to the shared panel step as a
 * callback. Labels and lines are matched by index alone, so their order must agree.
 */
#include "game/fighters/fighterproperty.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"
#include "game/towers/core/property.h"

namespace td {
namespace {

// The number in its shortest form that reads back as the same value: 30, 12.5, 0.1.
std::string Shortest(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  // The end pointer marks the length because to_chars writes no terminating zero.
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Two decimals, halves rounded away from zero.
std::string TwoDecimals(float v) {
  // Rounding happens before printing because printf may round an exact half to even: 0.125 becomes
  // 12.5, then 13, and prints as 0.13 rather than 0.12.
  double scaled = static_cast<double>(v) * 100;
  double rounded = std::round(scaled) / 100;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", rounded);
  return buf;
}

}  // namespace

void fighterproperty::Awake() {
  CollectPanelLabels(object(), propertyText);
  object().SetActive(false);
}

void fighterproperty::SetTarget(Object* fighter) {
  // A null fighter clears all three links, after which UpdateUI leaves the labels alone.
  target = fighter;
  fighterCollider = fighter ? fighter->GetComponent<Collider>() : nullptr;
  fighterDefault = fighter ? fighter->GetComponent<FighterDefault>() : nullptr;
}

void fighterproperty::Update() {
  StepInfoPanel(*this, fighterCollider.get(), [](Behaviour& p) { static_cast<fighterproperty&>(p).UpdateUI(); });
}

std::vector<std::string> fighterproperty::Lines(const FighterDefault& f) {
  return {
      "攻击力: " + Shortest(f.damage),
      "攻速: " + TwoDecimals(f.attackSpeed),
      "最大生命值: " + Shortest(f.MaxHealth),
      "防御: " + Shortest(f.defence),
      "法抗: " + Shortest(f.magicdefence),
      f.Effect,
  };
}

void fighterproperty::UpdateUI() {
  if (!fighterDefault) return;
  std::vector<std::string> lines = Lines(*fighterDefault);
  // Stops at the shorter list, so a panel with fewer labels drops the last lines.
  for (size_t i = 0; i < lines.size() && i < propertyText.size(); ++i)
    if (propertyText[i]) propertyText[i]->text = lines[i];
}

TD_FIELDS_OF(fighterproperty, Behaviour)
  TD_FIELD(target) TD_FIELD(fighterCollider) TD_FIELD(fighterDefault) TD_FIELD(propertyText)
TD_FIELDS_END

}  // namespace td
