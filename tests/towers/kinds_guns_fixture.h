#pragma once
// Helpers for the gun tests: a gun with a small magazine and plain stats, bullets that announce
// themselves, the frames on which a sound played, and the shots a gun has fired so far.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/bonds/Bond.h"
#include "game/towers/guns/GunTower.h"
#include "tests/towers/kinds_fixture.h"

namespace td::testing_core {

struct GunFixture : KindsFixture {
  GunFixture() { data->gamespeed = 1; }

  // A gun of class T at `at`: `rounds` in its magazine, one round a second, 10 damage, a reload
  // of `reload` seconds at the base reload speed of 10. Its firing sound is "fire", its reload
  // sound "reload".
  template <class T>
  T* MakeGun(Vec3 at, int rounds, float reload = 1, float range = 5) {
    T* gun = MakeTower<T>(at, range);
    TowerDefault* d = gun->template GetComponent<TowerDefault>();
    d->MAXCD = rounds;
    d->BasicattackCDAdd = 10;
    d->SkilldamageRate = 100;
    d->ShootBondDamageAdd = 1;
    gun->Reloadingtime = reload;
    gun->hitSound = SoundRef{"fire"};
    gun->ReloadingSound = SoundRef{"reload"};
    return gun;
  }

  static TowerDefault& Rec(Behaviour* gun) { return *gun->GetComponent<TowerDefault>(); }

  // A bond entry named `name`, held at `level`.
  Bond* PinBond(const std::string& name, int level) {
    Object* o = scene().CreateObject(name);
    Bond* b = o->AddComponent<Bond>();
    b->Maxlevel = 4;
    b->level = level;
    return b;
  }

  // The frames on which `clip` played, in order.
  std::vector<uint64_t> FramesOf(const std::string& clip) {
    std::vector<uint64_t> f;
    for (const auto& s : engine.audio().played())
      if (s.clip == clip) f.push_back(s.frame);
    return f;
  }
  // The frames between one entry and the next.
  static std::vector<int> Gaps(const std::vector<uint64_t>& f) {
    std::vector<int> g;
    for (size_t i = 1; i < f.size(); ++i) g.push_back(static_cast<int>(f[i] - f[i - 1]));
    return g;
  }

  // Live objects named `name`.
  int CountNamed(const std::string& name) {
    int n = 0;
    for (Object* o : scene().objects()) n += o->name == name && !o->pendingDestroy();
    return n;
  }

  // What a shot carried when it left the tower.
  struct Shot {
    float damage = 0;
    bool iscrit = false;
    bool isSkill = false;
    int damageType = 0;
    float rotation = 0;
    uint64_t frame = 0;
    std::string target;  // its target's name when it left
  };

  // Runs `frames` frames and notes every bullet of class P that appears on the way.
  template <class P>
  std::vector<Shot> Collect(int frames) {
    std::vector<Shot> out;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      for (P* p : scene().FindObjectsOfType<P>()) {
        uint64_t key = uint64_t(p->handle().index) << 32 | p->handle().gen;
        if (!seen_.insert(key).second) continue;
        out.push_back({p->damage, p->iscrit, p->isSkill, p->damageType, p->object().rotation(), engine.frame(),
                       p->target ? p->target->name : ""});
      }
    }
    return out;
  }

 private:
  std::set<uint64_t> seen_;
};

}  // namespace td::testing_core
