#include "game/match/MenuButtons.h"

#include "game/match/MatchUi.h"

namespace td {

void StartButton::Start() { TakeOwnButton(button, *this, &StartButton::Startgame); }

void StartButton::Startgame() { engine().LoadScene("Chosestage"); }

void ChangeScenesButton::Start() { TakeOwnButton(button, *this, &ChangeScenesButton::Changescene); }

// An unknown name is refused by the loader and the current scene stays.
void ChangeScenesButton::Changescene() { engine().LoadScene(scenename); }

void QuitButton::Start() { TakeOwnButton(button, *this, &QuitButton::MinimizeApplication); }

void QuitButton::MinimizeApplication() { engine().SendToBackground(); }

}  // namespace td
