#pragma once
// Looping frame animation of enemies and fighters. It plays one frame list per state (0 walk,
// 1 attack, 2 skill) and raises `canattack` / `canskillfire` on the firing frame, which is what
// paces every blow and cast of the unit.
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "game/match/GameData.h"

namespace td {

class GifScriptNoDestroy : public Behaviour {
 public:
  // One animation state: its frames, the time per frame and the pause after a full cycle.
  struct status {
    std::vector<SpriteRef> newSprite;
    float Latetime = 0;
    float MainLatetime = 0;
    TD_REFLECT_RECORD(status)
  };

  Ref<SpriteRenderer> spriteRenderer;
  int statusnum = 0;
  int temstatusnum = 0;
  bool canattack = false;
  Ref<GameData> gamedata;
  std::vector<status> statuses;
  bool isLongattack = false;
  int i = 0;
  bool isskillFiring = false;
  bool isattackFiring = false;
  bool canskillfire = false;
  int firetime = 7;
  // Main routine started on the first frame, and the one running now (a skill restarts it).
  RoutineHandle changesprite;
  RoutineHandle spriteCoroutine;

  void Start() override;
  Routine Changesprite();
  // The skill animation; the caster starts it on this behaviour and keeps the handle.
  Routine Skillsprite();

  TD_REFLECT(GifScriptNoDestroy)

 private:
  bool Frozen() const { return gamedata && gamedata->isclock; }
  // A fighter holds the unit (its stats record says so).
  bool Held() const;
  // Shows frame k of the current state (raising the attack flag on the firing frame) and waits.
  Routine ShowFrame(int k);
};

}  // namespace td
