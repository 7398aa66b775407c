/*
 * Turns money and cleared waves into experience, and experience into levels. Levelup and
 * LevelupAuto add to exe and then both go through GainLevelIfDue, which raises the level and
 * reloads Maxexe and the shop odds from kRows. The progress itself lives in the shared GameData,
 * which Start resets.
 */
#include "game/match/LevelupButton.h"

#include <string>

#include "engine/core/reflect_define.h"
#include "game/match/MatchUi.h"

namespace td {

namespace {
constexpr int kBoughtExperience = 4;
constexpr int kWaveExperience = 2;

// One row per level; a negative odd leaves that threshold as it was (still 0 at those levels).
struct LevelRow {
  int Maxexe;
  float odds[4];
};
constexpr LevelRow kRows[] = {
    {2, {1, -1, -1, -1}},            // 2
    {6, {0.75f, 1, -1, -1}},         // 3
    {10, {0.55f, 0.85f, 1, -1}},     // 4
    {20, {0.45f, 0.78f, 0.98f, 1}},  // 5
    {36, {0.3f, 0.7f, 0.95f, 1}},    // 6
    {48, {0.19f, 0.49f, 0.89f, 0.99f}},
    {72, {0.18f, 0.43f, 0.75f, 0.97f}},
    {80, {0.15f, 0.35f, 0.6f, 0.9f}},
    {80, {0.05f, 0.15f, 0.35f, 0.75f}},  // 10
};
}  // namespace

void ApplyLevelRow(GameData& data, int level) {
  if (level < 2 || level > LevelupButton::kTopLevel) return;
  // Rows begin at level 2, so level 5 reads kRows[3]. Its odds are running totals: 0.45, 0.78,
  // 0.98 and 1 mean 45% tier 1, 33% tier 2, 20% tier 3 and 2% tier 4.
  const LevelRow& row = kRows[level - 2];
  data.Maxexe = row.Maxexe;
  float* odds[4] = {&data.odds1, &data.odds2, &data.odds3, &data.odds4};
  for (int i = 0; i < 4; ++i)
    if (row.odds[i] >= 0) *odds[i] = row.odds[i];
}

void LevelupButton::Start() {
  if (gameData) {
    gameData->Level = 2;
    gameData->exe = 0;
    gameData->Maxexe = 2;
  }
  TakeOwnButton(button, *this, &LevelupButton::Levelup);
  if (gameData) {
    // The negative odds in kRows rely on these zeros: ApplyLevelRow skips them, so thresholds from
    // an earlier stage would otherwise survive.
    gameData->odds1 = 1;
    gameData->odds2 = 0;
    gameData->odds3 = 0;
    gameData->odds4 = 0;
  }
}

void LevelupButton::Levelup() {
  if (!gameData) return;
  if (gameData->Money >= LevelupButton::kExperiencePrice && gameData->Level < LevelupButton::kTopLevel) {
    gameData->exe += kBoughtExperience;
    gameData->Money -= LevelupButton::kExperiencePrice;
  }
  GainLevelIfDue();
}

void LevelupButton::LevelupAuto() {
  if (!gameData) return;
  // GainLevelIfDue has no cap of its own; adding no experience at the top level keeps it from
  // going past 10.
  if (gameData->Level < LevelupButton::kTopLevel) gameData->exe += kWaveExperience;
  GainLevelIfDue();
}

void LevelupButton::GainLevelIfDue() {
  if (gameData->exe >= gameData->Maxexe) {
    gameData->Level += 1;
    // The old requirement must come off before ApplyLevelRow replaces it: 4 experience at level 2
    // gives level 3 with 2 of 6.
    gameData->exe -= gameData->Maxexe;
  }
  ApplyLevelRow(*gameData, gameData->Level);
}

void LevelupButton::UpdateNumText() {
  if (!gameData) return;
  if (gameData->Level >= LevelupButton::kTopLevel)
    SetLabel(exeText, "10");
  else
    SetLabel(exeText, std::to_string(gameData->exe) + "/" + std::to_string(gameData->Maxexe));
}

TD_FIELDS_OF(LevelupButton, Behaviour)
  TD_FIELD(exeText) TD_FIELD(gameData) TD_FIELD(button) TD_METHOD(Levelup)
TD_FIELDS_END

}  // namespace td
