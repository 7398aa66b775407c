/*
 * Shows and hides uiPanel from three sides: the button's click toggles it, a touch on the board
 * closes it, and other code can open or close it directly.
 */
#include "game/match/UIControl.h"

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"
#include "game/match/MatchUi.h"

namespace td {

void UIControl::Start() {
  SetShown(uiPanel, false);
  ListenClick(toggleButton ? toggleButton.get() : GetComponent<Button>(), *this, &UIControl::ToggleUI);
}

void UIControl::Update() {
  Input& input = engine().input();
  if (input.touchCount() == 0 || !uiPanel || !uiPanel->activeSelf()) return;
  Vec3 at = input.GetTouch(0).worldPoint;
  // Both limits are exclusive: a touch at (3, 1) closes the panel, one at (7, 1) or (3, 2) does
  // not.
  if (at.x < 7 && at.y < 2) CloseUI();
}

void UIControl::ToggleUI() {
  if (uiPanel) uiPanel->SetActive(!uiPanel->activeSelf());
}

void UIControl::OpenUI() { SetShown(uiPanel, true); }

void UIControl::CloseUI() { SetShown(uiPanel, false); }

TD_FIELDS_OF(UIControl, Behaviour)
  TD_FIELD(uiPanel) TD_FIELD(toggleButton) TD_METHOD(ToggleUI) TD_METHOD(OpenUI) TD_METHOD(CloseUI)
TD_FIELDS_END

}  // namespace td
