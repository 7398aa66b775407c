/*
 * Builds the row of icons for the coming wave and takes it down again. Each LateUpdate asks
 * WaveToShow for a wave number and compares it with the one on show, so entries are rebuilt only
 * when that number changes. Show groups the wave's prefabs through KindsOf and makes one copy of
 * the pattern entry per kind; Clear destroys the copies and forgets them.
 */
#include "game/enemies/WavePreview.h"

#include <algorithm>
#include <string>

#include "engine/core/reflect_define.h"
#include "engine/render/render.h"
#include "game/enemies/AuraSkills.h"
#include "game/enemies/Enemy.h"
#include "game/match/MatchUi.h"

namespace td {

namespace {

void ShowChild(Object& entry, const char* name, bool shown) {
  if (Object* c = entry.FindChild(name)) c->SetActive(shown);
}

}  // namespace

bool WavePreview::HasSkill(const Object& prefab) {
  if (const Enemy* e = prefab.GetComponent<Enemy>(); e && e->isskillEnemy) return true;
  return prefab.GetComponentInChildren<AuraSkill>(true) != nullptr;
}

// Prefabs are grouped by identity, not by name or stats: a wave listing A, B, A yields A with
// count 2, then B with count 1.
std::vector<WaveKind> WavePreview::KindsOf(int index) const {
  std::vector<WaveKind> kinds;
  if (!spawner || index < 0 || index >= static_cast<int>(spawner->waves.size())) return kinds;
  for (const Ref<Object>& ref : spawner->waves[static_cast<size_t>(index)].enemyPrefabs) {
    const Object* prefab = ref.get();
    if (!prefab) continue;  // the spawner sends nothing for an empty entry either
    auto same = [prefab](const WaveKind& k) { return k.prefab == prefab; };
    if (auto it = std::find_if(kinds.begin(), kinds.end(), same); it != kinds.end()) {
      ++it->count;
      continue;
    }
    WaveKind k;
    k.prefab = prefab;
    k.count = 1;
    k.skill = HasSkill(*prefab);
    k.boss = std::any_of(bossPrefabs.begin(), bossPrefabs.end(), [prefab](const Ref<Object>& b) { return b == prefab; });
    kinds.push_back(k);
  }
  return kinds;
}

void WavePreview::Start() {
  if (!spawner) spawner = FindObjectOfType<EnemySpawner>();
  // The pattern entry is only copied, never shown itself.
  if (entryPrefab) entryPrefab->SetActive(false);
  Clear();
  // Hidden to match a shownWave of 0; LateUpdate would not hide it, since it acts only on a
  // change.
  SetShown(panel, false);
}

int WavePreview::WaveToShow() const {
  if (!gameData || !spawner || !gameData->ispreparing || gameData->isover) return 0;
  const int wave = gameData->nowwave;
  // A wave number past the end of the list gives 0, which hides the panel.
  return wave >= 1 && wave <= static_cast<int>(spawner->waves.size()) ? wave : 0;
}

void WavePreview::LateUpdate() {
  const int wave = WaveToShow();
  if (wave == shownWave) return;
  if (wave == 0) {
    Clear();
    SetShown(panel, false);
  } else {
    Show(wave);
  }
  // Stored even when Show returned early for want of a pattern entry, so that wave is not
  // attempted again every frame.
  shownWave = wave;
}

void WavePreview::Clear() {
  for (Ref<Object>& e : entries_)
    if (e) Destroy(e.get());
  entries_.clear();
}

void WavePreview::Show(int wave) {
  Clear();
  SetShown(panel, true);
  SetLabel(title, "下一波：第" + std::to_string(wave) + "波");
  if (!entryPrefab) return;
  Object* parent = entryParent ? entryParent.get() : panel.get();
  // Wave numbers count from 1, list indices from 0.
  const std::vector<WaveKind> kinds = KindsOf(wave - 1);
  // The row is centred on firstEntry.
  const float half = kinds.empty() ? 0 : float(kinds.size() - 1) / 2;
  // With three kinds, a step of 120 and firstEntry at 0, half is 1 and the entries land at -120, 0
  // and 120. The empty case is handled apart because size() - 1 would wrap round on an unsigned
  // zero.
  const Vec2 rowStart{firstEntry.x - entryStep.x * half, firstEntry.y - entryStep.y * half};
  for (size_t i = 0; i < kinds.size(); ++i) {
    const WaveKind& k = kinds[i];
    Object* entry = Instantiate(*entryPrefab, {}, 0, parent);
    // Placed by its anchors alone, not by where it was made.
    entry->localPosition = {0, 0, 0};
    entry->name = "Kind" + std::to_string(i);
    if (auto* rect = entry->GetComponent<RectTransform>())
      rect->anchoredPosition = {rowStart.x + entryStep.x * float(i), rowStart.y + entryStep.y * float(i)};
    if (auto* icon = entry->GetComponent<Image>())
      if (const auto* look = k.prefab->GetComponent<SpriteRenderer>()) icon->sprite = look->sprite;
    if (Object* count = entry->FindChild("Count"))
      if (auto* t = count->GetComponent<Text>()) t->text = "×" + std::to_string(k.count);
    // A boss with a skill shows the boss mark alone.
    ShowChild(*entry, "SkillMark", k.skill && !k.boss);
    ShowChild(*entry, "BossMark", k.boss);
    // The pattern was switched off in Start, so its copy has to be switched on, here once it is
    // fully filled in.
    entry->SetActive(true);
    entries_.push_back(entry);
  }
}

TD_FIELDS_OF(WavePreview, Behaviour)
  TD_FIELD(gameData) TD_FIELD(spawner) TD_FIELD(panel) TD_FIELD(title) TD_FIELD(entryPrefab)
  TD_FIELD(entryParent) TD_FIELD(bossPrefabs) TD_FIELD(firstEntry) TD_FIELD(entryStep) TD_FIELD(shownWave)
TD_FIELDS_END

}  // namespace td
