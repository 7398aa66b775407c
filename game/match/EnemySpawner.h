#pragma once
// The wave loop of a stage: wait out the preparation phase, send the wave's enemies one after
// another from the spawn point, wait until none is left, then pay out, offer items, refresh the
// shop for free and start the next preparation phase. After the last wave the stage is won.
#include <vector>

#include "engine/core/engine.h"
#include "game/match/GameData.h"
#include "game/match/ItemChoice.h"
#include "game/match/LevelupButton.h"
#include "game/match/PreparationTimer.h"
#include "game/match/RefrashButton.h"

namespace td {

struct Wave {
  std::vector<Ref<Object>> enemyPrefabs;  // created in list order
  float spawnRate = 1;                    // enemies per second
  int waveMoney = 0;                      // paid when the wave is cleared
  TD_REFLECT_RECORD(Wave)
};

// What a cleared wave pays on top of the wave's own money: a tenth of the money held (rounded
// down) below 50, a flat 5 from 50 on.
int WaveInterest(int money);

class EnemySpawner : public Behaviour {
 public:
  float enemyhealthrateadd = 0;
  Ref<Object> spawnPoint;
  float spawnInterval = 2;
  Ref<RefrashButton> Refrash;
  Ref<LevelupButton> levelup;
  std::vector<Ref<Object>> waypoints;
  Ref<GameData> gameData;
  Ref<PreparationTimer> preparationTimer;
  std::vector<Wave> waves;
  // The item choice after a wave, on this same object; empty while the stage has none.
  Ref<ItemChoice> selectBuff;
  int nowWave = 0;

  void Start() override;

  Routine SpawnWaves();
  // True when no object tagged "Enemy" is left (dying and invisible ones do not count).
  bool AreAllEnemiesDead() const;
  // The experience and money a cleared wave (0-based index) gives.
  void GetMoneyAndLevel(int wavenum);

  TD_REFLECT(EnemySpawner)

 private:
  void FindSelectBuff();
  // Hands the cleared wave to the item choice; nothing when the stage has no item choice.
  void OfferItemChoice(int wavenum);
  void EndOfWave();
};

}  // namespace td
