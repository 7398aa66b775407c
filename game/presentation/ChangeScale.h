#pragma once
// Grows its object in twenty quick steps, then removes it (bursts and shock rings).
#include "engine/core/engine.h"

namespace td {

class ChangeScale : public Behaviour {
 public:
  float scale = 0;
  float Rate = 0;

  void Start() override;

  TD_REFLECT(ChangeScale)

 private:
  Routine Grow();
};

}  // namespace td
