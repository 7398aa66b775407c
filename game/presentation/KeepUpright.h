#pragma once
// Holds its object upright on the screen whatever its parent turns to: a button or a label riding
// on a tower that faces its target stays readable.
#include "engine/core/engine.h"

namespace td {

class KeepUpright : public Behaviour {
 public:
  void LateUpdate() override;

  TD_REFLECT(KeepUpright)
};

}  // namespace td
