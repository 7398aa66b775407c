// td-sim: runs a scene headless, for scenario tests, the bot and quick looks at a stage.
#include "backends/headless/runner.h"
#include "game/bot/StageBot.h"
#include "game/register.h"

int main(int argc, char** argv) {
  td::RegisterGameComponents();
  td::RegisterStageBot();
  return td::SimMain(argc, argv);
}
