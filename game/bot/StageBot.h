#pragma once
// The beginner bot that plays a stage through the player's controls (td-sim --bot, the window's
// no-display demo and screenshots, the benchmarks).
#include <cstdio>

namespace td {
// Registers the bot for every scene whose name starts with "stage".
void RegisterStageBot();
// Where the bot prints its wave lines and result (standard output unless changed).
void SetStageBotOutput(std::FILE* out);
}  // namespace td
