#pragma once
// What enemies throw. `MagicProj` is the long-range shot: it chases the fighter it was fired at
// and hurts it with magic on contact. `SkillProj` sits on every skill object an enemy casts: the
// tower it was aimed at, and the sound the cast makes.
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace td {

class MagicProj : public Behaviour {
 public:
  float damage = 10;
  Ref<Object> target;
  float speed = 10;
  Ref<Collider> collider2d;
  Ref<Body> rb2d;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  TD_REFLECT(MagicProj)
};

class SkillProj : public Behaviour {
 public:
  Ref<Object> target;
  SoundRef hitSound;

  void Start() override;

  TD_REFLECT(SkillProj)
};

// Shared by the enemies' shots and cast objects.
namespace enemy_skill {
// Switches a cast object's contacts on (they may start switched off in its template).
void SwitchContacts(Collider* collider, Body* body, bool on);
// Moves `o` toward `goal` by `speed` world units per second of this frame.
void MoveToward(Object& o, const Vec3& goal, float speed);
}  // namespace enemy_skill

}  // namespace td
