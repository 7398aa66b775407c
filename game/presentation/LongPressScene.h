#pragma once
// Holding a finger on a UI object (a title, a label) for a while loads a named scene: a hidden way
// into a developer screen that a plain tap never opens.
#include <string>

#include "engine/core/engine.h"

namespace td {

class LongPressScene : public Behaviour {
 public:
  std::string scenename;
  float holdSeconds = 0.8f;  // of real time: a paused game still opens it

  void Update() override;

  TD_REFLECT(LongPressScene)

 private:
  int heldFrames_ = -1;  // frames the touch has stayed on the object; -1 while none is
};

}  // namespace td
