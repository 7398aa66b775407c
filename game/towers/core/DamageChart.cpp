/*
 * Watches the preparing flag in every late update and turns its changes into the stages of a wave.
 * The start takes a reading of each tower's damage total, the frames between add up the growth,
 * and the end sorts the sums into bars and shows them. The tracking list is emptied when the wave
 * ends, while the finished bars stay readable until the next wave ends.
 */
#include "game/towers/core/DamageChart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/reflect_define.h"
#include "engine/render/render.h"
#include "game/match/MatchUi.h"
#include "game/match/SceneNames.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

void DamageChart::Start() {
  if (!button && panel) button = panel->GetComponent<Button>();
  ListenClick(button.get(), *this, &DamageChart::Dismiss);
  // The template stays hidden; Show switches on each copy it makes.
  if (barPrefab) barPrefab->SetActive(false);
  // Half the height above the anchored position is the top edge when the pivot is in the middle:
  // position 100 and height 400 give 300. It is read once, before FitPanel changes the size.
  if (auto* rect = panel ? panel->GetComponent<RectTransform>() : nullptr)
    panelTop_ = rect->anchoredPosition.y + rect->sizeDelta.y / 2;
  SetShown(panel, false);
}

void DamageChart::FitPanel(size_t bars) {
  auto* rect = panel ? panel->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  // There is one gap fewer than bars: 4 bars at a step of -60 take 180, so with the default header
  // and footer the panel is 310 high.
  const float rows = bars > 0 ? std::abs(barStep.y) * float(bars - 1) : 0;
  rect->sizeDelta.y = headerHeight + rows + footerHeight;
  // The centre moves down by half the new height, which keeps the top edge in place.
  rect->anchoredPosition.y = panelTop_ - rect->sizeDelta.y / 2;
}

// Only hides the panel; the bar objects stay until the next Show replaces them.
void DamageChart::Dismiss() { SetShown(panel, false); }

void DamageChart::LateUpdate() {
  const bool running = gameData && !gameData->ispreparing;
  if (running && !running_) BeginWave();
  // Runs once more on the frame the wave ends, so the last damage is counted before EndWave reads
  // the sums.
  if (running || running_) Follow();
  if (!running && running_) EndWave();
  running_ = running;
  // Switched off in the options while it is up: away at once.
  if (!Enabled() && shown()) Dismiss();
}

void DamageChart::BeginWave() {
  Dismiss();
  tracked_.clear();
  towersSeen_ = 0;
  wave_ = gameData ? gameData->nowwave : 0;
  // The present total is the starting point, so damage left over from earlier waves is not
  // counted.
  engine().scene().ForEachWithTag(tags::Tower, [&](Object& o) {
    if (auto* d = o.GetComponent<TowerDefault>()) tracked_.push_back({d, d->Totaldamage, 0});
  });
  towersSeen_ = engine().scene().CountWithTag(tags::Tower);
}

void DamageChart::Follow() {
  // A merge or a purchase during the wave changes the number of towers: look for the new ones.
  if (const std::size_t n = engine().scene().CountWithTag(tags::Tower); n != towersSeen_) {
    towersSeen_ = n;
    engine().scene().ForEachWithTag(tags::Tower, [&](Object& o) {
      auto* d = o.GetComponent<TowerDefault>();
      if (!d || o.pendingDestroy()) return;
      auto same = [d](const Tracked& t) { return t.tower == d; };
      // A newcomer also starts from its present total: what it had before it was noticed is left
      // out.
      if (std::none_of(tracked_.begin(), tracked_.end(), same)) tracked_.push_back({d, d->Totaldamage, 0});
    });
  }
  for (Tracked& t : tracked_) {
    const TowerDefault* d = t.tower.get();
    // The entry of a vanished tower stays in the list but gains nothing more.
    if (!d) continue;
    const float now = d->Totaldamage;
    // With a last reading of 500, a total of 620 adds 120, while a total of 30 adds the whole 30.
    t.dealt += now >= t.last ? now - t.last : now;
    t.last = now;
  }
}

void DamageChart::EndWave() {
  bars_.clear();
  for (const Tracked& t : tracked_) {
    const TowerDefault* d = t.tower.get();
    // Towers that are gone, down or about to be destroyed get no bar, whatever they dealt.
    if (d && !d->isDown && !d->object().pendingDestroy()) bars_.push_back({&d->object(), t.dealt});
  }
  tracked_.clear();
  // The stable sort keeps towers with equal damage in the order they were tracked.
  std::stable_sort(bars_.begin(), bars_.end(), [](const DamageBar& a, const DamageBar& b) { return a.damage > b.damage; });
  // The bars are built even when the chart is switched off; only showing them is skipped.
  if (Enabled() && !bars_.empty()) Show();
}

void DamageChart::ClearBars() {
  for (Ref<Object>& b : barObjects_)
    if (b) Destroy(b.get());
  barObjects_.clear();
}

void DamageChart::Show() {
  ClearBars();
  FitPanel(bars_.size());
  SetShown(panel, true);
  SetLabel(title, "第" + std::to_string(wave_) + "波伤害");
  if (!barPrefab) return;
  Object* parent = barParent ? barParent.get() : panel.get();
  // The list is sorted and EndWave has checked that it is not empty, so the first bar is the
  // longest. The others fill by their share: 150 against 600 gives 0.25. If nobody dealt damage,
  // every fill is 0 instead of a division by zero.
  const float most = bars_.front().damage;
  for (size_t i = 0; i < bars_.size(); ++i) {
    const DamageBar& bar = bars_[i];
    Object* row = Instantiate(*barPrefab, {}, 0, parent);
    row->localPosition = {0, 0, 0};
    row->name = "Bar" + std::to_string(i);
    if (auto* rect = row->GetComponent<RectTransform>())
      rect->anchoredPosition = {firstBar.x + barStep.x * float(i), firstBar.y + barStep.y * float(i)};
    if (Object* picture = row->FindChild("Picture"))
      if (auto* image = picture->GetComponent<Image>(); image && bar.tower)
        if (const auto* look = bar.tower->GetComponent<SpriteRenderer>()) image->sprite = look->sprite;
    if (Object* fill = row->FindChild("Fill"))
      if (auto* image = fill->GetComponent<Image>()) image->fillAmount = most > 0 ? bar.damage / most : 0;
    if (Object* number = row->FindChild("Number"))
      if (auto* t = number->GetComponent<Text>()) t->text = std::to_string(static_cast<long long>(bar.damage));
    row->SetActive(true);
    barObjects_.push_back(row);
  }
}

TD_FIELDS_OF(DamageChart, Behaviour)
  TD_FIELD(gameData) TD_FIELD(options) TD_FIELD(panel) TD_FIELD(button) TD_FIELD(title) TD_FIELD(barPrefab)
  TD_FIELD(barParent) TD_FIELD(firstBar) TD_FIELD(barStep) TD_FIELD(headerHeight) TD_FIELD(footerHeight)
TD_FIELDS_END

}  // namespace td
