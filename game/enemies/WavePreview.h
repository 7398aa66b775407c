#pragma once
// The coming wave, shown while the player prepares: one icon per enemy kind in the order the
// kinds first appear in the wave, each with how many of it come, enemies with a skill marked and
// bosses marked as bosses. It reads the stage's own wave list, so it always shows what the
// spawner will send; it hides while a wave runs and once the last wave is cleared.
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/match/EnemySpawner.h"
#include "game/match/GameData.h"

namespace td {

// One enemy kind of a wave.
struct WaveKind {
  const Object* prefab = nullptr;
  int count = 0;
  bool skill = false;
  bool boss = false;
};

class WavePreview : public Behaviour {
 public:
  Ref<GameData> gameData;
  Ref<EnemySpawner> spawner;  // the stage's wave loop; the scene's only one when left empty
  Ref<Object> panel;          // shown only while a coming wave is previewed
  Ref<Text> title;
  Ref<Object> entryPrefab;  // one kind: its Image, and "Count", "SkillMark" and "BossMark" children
  Ref<Object> entryParent;
  std::vector<Ref<Object>> bossPrefabs;  // the enemy kinds marked as bosses
  Vec2 firstEntry{0, 0};  // the middle of the row
  Vec2 entryStep{120, 0};
  int shownWave = 0;  // the wave on show (counted from 1), 0 while hidden

  void Start() override;
  void LateUpdate() override;

  // The kinds of the wave with 0-based index `index`, in order of first appearance; empty for an
  // index the stage does not have.
  std::vector<WaveKind> KindsOf(int index) const;
  // An enemy that casts skills or carries an aura.
  static bool HasSkill(const Object& prefab);
  // The entries now on show, in order.
  const std::vector<Ref<Object>>& entries() const { return entries_; }

  TD_REFLECT(WavePreview)

 private:
  // The wave to preview now (counted from 1), or 0 when there is none.
  int WaveToShow() const;
  void Show(int wave);
  void Clear();
  std::vector<Ref<Object>> entries_;
};

}  // namespace td
