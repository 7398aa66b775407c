#include "game/match/EnemySpawner.h"

#include "engine/core/reflect_define.h"
#include "game/match/SceneNames.h"

namespace td {

int WaveInterest(int money) { return money < 50 ? money / 10 : 5; }

void EnemySpawner::Start() {
  FindSelectBuff();
  waypoints.clear();
  for (Object* w : FindGameObjectsWithTag(tags::Waypoint)) waypoints.push_back(w);
  if (Object* sp = FindWithTag(tags::SpawnPoint)) spawnPoint = sp;
  // The stage's own resets come before the loop so that a stage without waves is won at once
  // instead of having its win cleared again.
  nowWave = 0;
  if (gameData) {
    gameData->isover = false;
    gameData->stageEnemyHealthAdd = enemyhealthrateadd;
  }
  StartRoutine(SpawnWaves());
}

void EnemySpawner::FindSelectBuff() { selectBuff = GetComponent<ItemChoice>(); }

void EnemySpawner::OfferItemChoice(int wavenum) {
  if (selectBuff) selectBuff->OfferAfterWave(wavenum);
}

bool EnemySpawner::AreAllEnemiesDead() const { return engine().scene().CountWithTag(tags::Enemy) == 0; }

void EnemySpawner::GetMoneyAndLevel(int wavenum) {
  if (levelup) levelup->LevelupAuto();
  if (!gameData) return;
  int m = gameData->Money;
  int waveMoney = wavenum >= 0 && wavenum < static_cast<int>(waves.size()) ? waves[wavenum].waveMoney : 0;
  gameData->Money = m + WaveInterest(m) + waveMoney;
}

void EnemySpawner::EndOfWave() {
  GetMoneyAndLevel(nowWave);
  OfferItemChoice(nowWave);
  if (Refrash) Refrash->RefrashTowerButtonWithOutMoney();
  if (preparationTimer) preparationTimer->StartCountdown();
}

Routine EnemySpawner::SpawnWaves() {
  if (!gameData) co_return;
  gameData->ispreparing = true;
  int i = 0;
  while (true) {
    nowWave = i;
    if (i >= static_cast<int>(waves.size())) {
      if (gameData) gameData->isover = true;
      co_return;
    }
    if (gameData) {
      gameData->nowwave = i + 1;
      gameData->totalwave = static_cast<int>(waves.size());
    }
    co_await Until([this] { return !gameData || !gameData->ispreparing; });

    // A copy: the list of enemies stays as it was when the wave began.
    const Wave wave = i < static_cast<int>(waves.size()) ? waves[i] : Wave{};
    // A rate of 0 or less would be an endless pause: such a wave sends its enemies without one.
    const double pause = wave.spawnRate > 0 ? 1.0 / wave.spawnRate : 0.0;
    for (size_t j = 0; j < wave.enemyPrefabs.size(); ++j) {
      const Ref<Object>& prefab = wave.enemyPrefabs[j];
      if (prefab && spawnPoint) Instantiate(*prefab, spawnPoint->position(), 0);
      if (j + 1 < wave.enemyPrefabs.size()) co_await Wait(pause);
    }

    co_await Until([this] { return AreAllEnemiesDead(); });
    EndOfWave();
    i = nowWave + 1;
  }
}

TD_RECORD_OF(Wave)
  TD_FIELD(enemyPrefabs) TD_FIELD(spawnRate) TD_FIELD(waveMoney)
TD_FIELDS_END

TD_FIELDS_OF(EnemySpawner, Behaviour)
  TD_FIELD(enemyhealthrateadd) TD_FIELD(spawnPoint) TD_FIELD(spawnInterval) TD_FIELD(Refrash)
  TD_FIELD(levelup) TD_FIELD(waypoints) TD_FIELD(gameData) TD_FIELD(preparationTimer)
  TD_FIELD(waves) TD_FIELD(selectBuff) TD_FIELD(nowWave)
TD_FIELDS_END

}  // namespace td
