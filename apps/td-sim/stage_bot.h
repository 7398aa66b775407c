#pragma once
// The beginner bot that plays a stage headless (td-sim --bot).
#include <cstdio>

namespace td {
void RegisterStageBot();
// Where the bot prints its wave lines and result (standard output unless changed).
void SetStageBotOutput(std::FILE* out);
}  // namespace td
