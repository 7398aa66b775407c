#pragma once
// The two-page tutorial over the first stage. The game stands still behind it: the first touch
// turns to page two, the second closes it and the game runs at normal speed.
#include <vector>

#include "engine/core/engine.h"
#include "game/match/UIControl.h"

namespace td {

class StartTeach : public Behaviour {
 public:
  std::vector<Ref<Object>> uiobj1;  // page one
  std::vector<Ref<Object>> uiobj2;  // page two
  Ref<UIControl> shopbutton;        // the shop toggle, kept from closing the shop meanwhile
  int status = 0;
  Ref<Object> uiPanel;  // shown with page two

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  TD_REFLECT(StartTeach)
};

}  // namespace td
