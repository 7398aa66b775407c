#pragma once
// The shop panel toggle. A touch on the board area (left of x 7 and below y 2 in the world)
// closes the open panel, so the player can get at the board.
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace td {

class UIControl : public Behaviour {
 public:
  Ref<Object> uiPanel;
  Ref<Button> toggleButton;

  void Start() override;
  void Update() override;

  void ToggleUI();
  void OpenUI();
  void CloseUI();

  TD_REFLECT(UIControl)
};

}  // namespace td
