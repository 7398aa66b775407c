/*
 * Steps status from 0 to 1 to 2 on new touches, swapping the page objects on the way, and destroys
 * its own object at 2. OnDestroy then gives back the clock and the shop toggle.
 */
#include "game/match/StartTeach.h"

#include "engine/core/reflect_define.h"
#include "engine/input/input.h"
#include "game/match/MatchUi.h"

namespace td {

void StartTeach::Start() { engine().clock().SetTimeScale(0); }

void StartTeach::Update() {
  // The shop toggle's touch check would close the shop under the tutorial; its click still works.
  if (shopbutton) shopbutton->SetEnabled(false);
  // Repeated each frame so that a script setting the clock elsewhere cannot keep the game running
  // underneath.
  engine().clock().SetTimeScale(0);
  Input& input = engine().input();
  // Only a touch's first frame counts; otherwise one held finger would run through both pages.
  if (input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began) {
    if (status == 0) {
      for (const Ref<Object>& o : uiobj1)
        if (o) Destroy(o.get());
      for (const Ref<Object>& o : uiobj2)
        if (o) o->SetActive(true);
      SetShown(uiPanel, true);
      status = 1;
    } else if (status == 1) {
      for (const Ref<Object>& o : uiobj2)
        if (o) Destroy(o.get());
      status = 2;
    }
  }
  if (status == 2) Destroy(&object());
}

void StartTeach::OnDestroy() {
  engine().clock().SetTimeScale(1);
  if (shopbutton) shopbutton->SetEnabled(true);
}

TD_FIELDS_OF(StartTeach, Behaviour)
  TD_FIELD(uiobj1) TD_FIELD(uiobj2) TD_FIELD(shopbutton) TD_FIELD(status) TD_FIELD(uiPanel)
TD_FIELDS_END

}  // namespace td
