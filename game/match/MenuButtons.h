#pragma once
// Menu buttons: to the stage choice, to a named scene, and away to the phone's home screen.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace td {

class StartButton : public Behaviour {
 public:
  Ref<Button> button;

  void Start() override;
  void Startgame();

  TD_REFLECT(StartButton)
};

class ChangeScenesButton : public Behaviour {
 public:
  Ref<Button> button;
  std::string scenename;

  void Start() override;
  void Changescene();

  TD_REFLECT(ChangeScenesButton)
};

// Sends the game to the background; the match keeps its state.
class QuitButton : public Behaviour {
 public:
  Ref<Button> button;

  void Start() override;
  void MinimizeApplication();

  TD_REFLECT(QuitButton)
};

}  // namespace td
