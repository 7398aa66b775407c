/*
 * Fills a panel's text labels with a tower's stats and hides the panel on a touch elsewhere.
 * SetTarget chooses the tower, Update hands each frame to StepInfoPanel, and that calls back into
 * UpdateUI, which writes the strings from Lines into the labels by index. The free functions know
 * only Behaviour, Collider and Text, so other panels can use them too.
 */
#include "game/towers/core/property.h"

#include <cmath>
#include <cstdio>

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"

namespace td {
namespace {

// A number with `decimals` places, halves rounded away from zero as the panel has always shown them.
std::string Fixed(double v, int decimals) {
  double scale = std::pow(10.0, decimals);
  double scaled = v * scale;
  // Only an exact half is rounded by hand, because printf may round it to the even neighbour. With
  // 0 decimals 2.5 becomes 3 rather than 2; with 1 decimal 1.25 scales to 12.5, rounds to 13 and
  // prints as 1.3.
  if (std::fabs(scaled - std::trunc(scaled)) == 0.5) v = std::round(scaled) / scale;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace

void property::Awake() {
  CollectLabels();
  object().SetActive(false);
}

void CollectPanelLabels(const Object& panel, std::vector<Ref<Text>>& labels) {
  // Emptied first, so collecting again does not double the labels.
  labels.clear();
  for (Text* t : panel.GetComponentsInChildren<Text>(true)) labels.push_back(t);
}

void StepInfoPanel(Behaviour& panel, const Collider* unit, void (*refresh)(Behaviour&)) {
  Input& input = panel.engine().input();
  Object& o = panel.object();
  if (input.touchCount() > 0) {
    Collider* hit = panel.engine().physics().OverlapPoint(input.GetTouch(0).worldPoint);
    if (o.activeSelf() && hit != unit) o.SetActive(false);
    else refresh(panel);
  }
  // Reads the active state afresh: a panel hidden just above is not refreshed, while one still
  // shown updates even on frames without a touch.
  if (o.activeSelf()) refresh(panel);
}

void property::CollectLabels() { CollectPanelLabels(object(), propertyText); }

// Sets the three references together, so the collider tested for touches and the record shown
// belong to the same tower. Null clears them all.
void property::SetTarget(Object* newTarget) {
  target = newTarget;
  towerCollider = newTarget ? newTarget->GetComponent<Collider>() : nullptr;
  towerDefault = newTarget ? newTarget->GetComponent<TowerDefault>() : nullptr;
}

void property::Update() {
  // The cast back to property is valid because the panel passed in is this very object. The lambda
  // captures nothing, as a plain function pointer requires.
  StepInfoPanel(*this, towerCollider.get(), [](Behaviour& p) { static_cast<property&>(p).UpdateUI(); });
}

// The order of the lines is the order of the labels, so a line inserted here shifts the text of
// every label after it.
std::vector<std::string> property::Lines(const TowerDefault& d) {
  std::vector<std::string> l;
  l.push_back("攻击力: " + Fixed(d.damage, 0));
  l.push_back("法术强度: " + Fixed(d.magic, 0));
  l.push_back("攻速: " + Fixed(d.attackSpeed, 2));
  l.push_back("暴击率: " + Fixed(d.CritRate, 0) + "%");
  l.push_back("暴击伤害: " + Fixed(d.CritDamageRate, 0) + "%");
  l.push_back("范围: " + Fixed(d.attackRange, 1));
  // The round's total drops its fraction rather than rounding it.
  l.push_back("回合总伤害: " + std::to_string(static_cast<long long>(d.TotaldamageShow)));
  // isAutoGun is tested first, so a tower with both gun flags set shows GunMAXCD as its limit.
  if (d.isAutoGun) l.push_back("子弹: " + std::to_string(d.CD) + "/" + std::to_string(d.GunMAXCD));
  else if (d.isGun) l.push_back("子弹: " + std::to_string(d.CD) + "/" + std::to_string(d.MAXCD));
  else l.push_back("能量: " + std::to_string(d.CD) + "/" + std::to_string(d.MAXCD));
  l.push_back("技能: " + d.skilleffect);
  return l;
}

void property::UpdateUI() {
  // The record is looked up again at every refresh, so a replaced component is noticed. If the
  // target has none now, the last known record stays in use.
  if (target)
    if (auto* d = target->GetComponent<TowerDefault>()) towerDefault = d;
  if (!towerDefault) return;
  std::vector<std::string> lines = Lines(*towerDefault);
  // Stops at the shorter of the two lists, so a panel with fewer labels shows just the first
  // lines, and null labels are skipped.
  for (size_t i = 0; i < lines.size() && i < propertyText.size(); ++i)
    if (propertyText[i]) propertyText[i]->text = lines[i];
}

TD_FIELDS_OF(property, Behaviour)
  TD_FIELD(target) TD_FIELD(towerCollider) TD_FIELD(towerDefault) TD_FIELD(propertyText)
TD_FIELDS_END

}  // namespace td
