// td in the browser: the page (web/page.js) checks the page's parameters and passes them here as
// --scene NAME --seed N --bot --skip S; everything else comes from the page's events.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backends/web/web_app.h"
#include "engine/core/engine.h"
#include "game/bot/StageBot.h"
#include "game/match/SpeedButtons.h"
#include "game/register.h"

namespace {

// A hidden page (the phone locked, another app in front) pauses a running stage as the back
// action does; a stage already paused or over, and the other screens, stay as they are.
void PauseRunningStage(td::Engine& engine) {
  td::TempButton* pause = engine.scene().FindObjectOfType<td::TempButton>();
  if (pause && engine.clock().timeScale() > 0) pause->Tempgame();
}

}  // namespace

int main(int argc, char** argv) {
  td::web::WebOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--bot") {
      o.bot = true;
    } else if (a == "--scene" && v) {
      o.scene = v;
      ++i;
    } else if (a == "--seed" && v) {
      o.seed = std::strtoull(v, nullptr, 10);
      ++i;
    } else if (a == "--skip" && v) {
      o.skipSeconds = std::strtod(v, nullptr);
      ++i;
    } else {
      std::fprintf(stderr, "td: ignoring the page parameter \"%s\"\n", a.c_str());
    }
  }
  td::RegisterGameComponents();
  td::RegisterStageBot();
  return td::web::StartInBrowser(o, PauseRunningStage);
}
