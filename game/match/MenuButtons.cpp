/*
 * Connects each menu button to a single engine call: load the stage choice, load a configured
 * scene, or go to the background. Start only registers the action; the call happens on a click.
 */
#include "game/match/MenuButtons.h"

#include "engine/core/reflect_define.h"
#include "game/match/MatchUi.h"
#include "game/match/SceneNames.h"

namespace td {

void StartButton::Start() { TakeOwnButton(button, *this, &StartButton::Startgame); }

void StartButton::Startgame() { engine().LoadScene(names::Chosestage); }

void ChangeScenesButton::Start() { TakeOwnButton(button, *this, &ChangeScenesButton::Changescene); }

// An unknown name is refused by the loader and the current scene stays.
void ChangeScenesButton::Changescene() { engine().LoadScene(scenename); }

void QuitButton::Start() { TakeOwnButton(button, *this, &QuitButton::MinimizeApplication); }

void QuitButton::MinimizeApplication() { engine().SendToBackground(); }

TD_FIELDS_OF(StartButton, Behaviour)
  TD_FIELD(button) TD_METHOD(Startgame)
TD_FIELDS_END

TD_FIELDS_OF(ChangeScenesButton, Behaviour)
  TD_FIELD(button) TD_FIELD(scenename) TD_METHOD(Changescene)
TD_FIELDS_END

TD_FIELDS_OF(QuitButton, Behaviour)
  TD_FIELD(button) TD_METHOD(MinimizeApplication)
TD_FIELDS_END

}  // namespace td
