// A monkey plays stage 1: random taps, drags, button presses, back presses and waits, seeded, for
// minutes of game time. After every frame the match must still keep its rules: money never
// negative, lives at most 5, the level within 2-10, no more towers on the board than the level,
// no two settled towers on one cell, every worn item on a live tower that lists it, no field of
// any object inf or nan, and the labels showing what the record holds.
//
// TD_SOAK_SEEDS (e.g. "1,2,3") and TD_SOAK_SECONDS (game seconds per seed) change the run;
// scripts/soak runs many seeds in parallel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/board/ShopCard.h"
#include "game/board/TowerDragHandler.h"
#include "game/items/BuffButton.h"
#include "game/items/ItemDrag.h"
#include "game/match/CurrencyManager.h"
#include "game/match/GameData.h"
#include "game/match/HudLabels.h"
#include "game/match/SceneNames.h"
#include "game/match/UIControl.h"
#include "game/register.h"
#include "game/towers/core/TowerDefault.h"

namespace td {
namespace {

std::vector<uint64_t> Seeds() {
  std::vector<uint64_t> seeds;
  const char* env = std::getenv("TD_SOAK_SEEDS");
  std::stringstream in(env && *env ? env : "1,2,3");
  for (std::string s; std::getline(in, s, ',');)
    if (!s.empty()) seeds.push_back(std::strtoull(s.c_str(), nullptr, 10));
  return seeds;
}

double Seconds() {
  const char* env = std::getenv("TD_SOAK_SECONDS");
  return env && *env ? std::atof(env) : 150;
}

// The monkey's own random source: the match's stays the match's, as a player's would.
struct Dice {
  uint64_t s;
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<uint32_t>(s >> 11);
  }
  float Unit() { return static_cast<float>(Next() % 100000) / 100000.f; }
  size_t Below(size_t n) { return n ? Next() % n : 0; }
};

class Monkey {
 public:
  Monkey(Engine& engine, uint64_t seed) : engine_(engine), dice_{seed * 2654435761u + 1} {}

  void BeforeFrame() {
    if (!pointer_.empty()) {
      auto [down, at] = pointer_.front();
      pointer_.pop_front();
      engine_.input().SetPointer(down, at);
      return;
    }
    engine_.input().SetPointer(false, last_);
    float r = dice_.Unit();
    if (r < 0.80f) return;  // a moment of thought
    if (r < 0.88f) PressSomeButton();
    else if (r < 0.94f) DragSomething();
    else if (r < 0.995f) Tap({dice_.Unit() * kScreenWidth, dice_.Unit() * kScreenHeight});
    else engine_.input().PressBack();
  }

 private:
  Vec2 Screen(const Vec3& world) const {
    Camera* cam = Camera::main();
    Vec3 s = cam ? cam->WorldToScreenPoint(world) : world;
    return {s.x, s.y};
  }
  void Tap(Vec2 at) {
    pointer_.push_back({true, at});
    pointer_.push_back({false, at});
    last_ = at;
  }
  // Any button on show; the shop's cards, the shop toggle and the item offers more often, so that
  // the monkey gets towers and items to play with.
  void PressSomeButton() {
    std::vector<Button*> shown, useful;
    for (Button* b : engine_.scene().FindObjectsOfType<Button>()) {
      if (!b->isActiveAndEnabled()) continue;
      shown.push_back(b);
      if (b->object().GetComponentInParent<ShopCard>() || b->object().GetComponentInParent<UIControl>() ||
          b->object().GetComponentInParent<BuffButton>())
        useful.push_back(b);
    }
    std::vector<Button*>& pick = !useful.empty() && dice_.Unit() < 0.6f ? useful : shown;
    if (pick.empty()) return;
    if (auto* rect = pick[dice_.Below(pick.size())]->GetComponent<RectTransform>()) Tap(rect->ScreenRect().center());
  }
  // A tower or an item, carried to a cell, a tower, the sell cell or anywhere, in a few steps.
  void DragSomething() {
    std::vector<Object*> towers = engine_.scene().FindAllWithTag(tags::Tower);
    std::vector<Object*> items;
    for (EquipItemDrag* item : engine_.scene().FindObjectsOfType<EquipItemDrag>()) items.push_back(&item->object());
    std::vector<Object*>& from = !items.empty() && (towers.empty() || dice_.Unit() < 0.3f) ? items : towers;
    if (from.empty()) return;
    Vec3 a = from[dice_.Below(from.size())]->position();
    std::vector<Object*> to;
    for (const char* tag : {tags::YesSlot, tags::YesSlot, tags::NoSlot, tags::YesDownSlot, tags::NoDownSlot})
      for (Object* c : engine_.scene().FindAllWithTag(tag)) to.push_back(c);
    for (Object* t : towers) to.push_back(t);
    if (Object* sell = engine_.scene().Find(names::SellSlot); sell && dice_.Unit() < 0.3f) to.push_back(sell);
    Vec3 b = to.empty() || dice_.Unit() < 0.15f ? Vec3{dice_.Unit() * 24 - 12, dice_.Unit() * 13.5f - 6.75f, 0}
                                                : to[dice_.Below(to.size())]->position();
    const int steps = 1 + static_cast<int>(dice_.Below(8));
    for (int i = 0; i <= steps; ++i) pointer_.push_back({true, Screen(a + (b - a) * (float(i) / steps))});
    if (dice_.Unit() < 0.7f) pointer_.push_back({true, Screen(b)});
    pointer_.push_back({false, Screen(b)});
    last_ = Screen(b);
  }

  Engine& engine_;
  Dice dice_;
  std::deque<std::pair<bool, Vec2>> pointer_;
  Vec2 last_;
};

// ---- the rules that must hold after every frame -----------------------------------------------

struct Checker {
  Engine& engine;
  std::vector<std::string> faults;
  int lastHealth = 5, lastMoney = 0;

  void Fault(const std::string& what) {
    if (faults.size() < 20) faults.push_back("frame " + std::to_string(engine.frame()) + ": " + what);
  }

  void Check(const GameData& gd) {
    if (gd.Money < 0) Fault("money " + std::to_string(gd.Money));
    if (gd.PlayerHealth > 5) Fault("lives " + std::to_string(gd.PlayerHealth));
    if (gd.Level < 2 || gd.Level > 10) Fault("level " + std::to_string(gd.Level));
    Towers(gd);
    Items();
    Labels(gd);
    Finite();
    lastHealth = gd.PlayerHealth;
    lastMoney = gd.Money;
  }

  void Towers(const GameData& gd) {
    std::vector<Object*> settled;
    int onBoard = 0;
    for (Object* t : engine.scene().FindAllWithTag(tags::Tower)) {
      if (t->pendingDestroy()) continue;
      auto* d = t->GetComponent<TowerDefault>();
      auto* h = t->GetComponent<TowerDragHandler>();
      if (!d || !h) continue;
      if (!d->isDown) ++onBoard;
      if (!h->istouching) settled.push_back(t);
    }
    if (onBoard > gd.Level) Fault(std::to_string(onBoard) + " towers on the board at level " + std::to_string(gd.Level));
    for (size_t i = 0; i < settled.size(); ++i)
      for (size_t j = i + 1; j < settled.size(); ++j) {
        Vec3 a = settled[i]->position(), b = settled[j]->position();
        if (std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f)
          Fault("two towers on one cell at (" + std::to_string(a.x) + ", " + std::to_string(a.y) + ")");
      }
  }

  void Items() {
    for (EquipItemDrag* item : engine.scene().FindObjectsOfType<EquipItemDrag>()) {
      if (!item->isSetbuff || item->pendingDestroy()) continue;
      TowerDefault* tower = item->TowerBuff.get();
      if (!tower || tower->pendingDestroy()) {
        Fault("a worn item on no live tower");
        continue;
      }
      bool listed = false;
      for (const Ref<Object>& worn : tower->Buff) listed = listed || worn.get() == &item->object();
      if (!listed) Fault("a worn item its tower does not list");
    }
  }

  // A label may trail its record by the frame in which the record changed.
  void Labels(const GameData& gd) {
    auto shows = [](const Ref<Text>& t, const std::string& a, const std::string& b) {
      return !t || t->text == a || t->text == b;
    };
    for (PlayerHealthTex* l : engine.scene().FindObjectsOfType<PlayerHealthTex>())
      if (!shows(l->countdownText, std::to_string(gd.PlayerHealth), std::to_string(lastHealth)))
        Fault("the lives label shows \"" + l->countdownText->text + "\", the record " + std::to_string(gd.PlayerHealth));
    for (CurrencyManager* m : engine.scene().FindObjectsOfType<CurrencyManager>())
      if (!shows(m->moneyText, std::to_string(gd.Money), std::to_string(lastMoney)))
        Fault("the money label shows \"" + m->moneyText->text + "\", the record " + std::to_string(gd.Money));
  }

  void Finite() {
    for (Object* o : engine.scene().objects()) {
      if (!Finite(o->localPosition) || !Finite(o->localScale) || !std::isfinite(o->localRotation))
        Fault("a transform of \"" + o->name + "\" is not finite");
      for (const auto& b : o->behaviours()) {
        const FieldTable& table = b->Fields();
        for (const FieldDesc& f : table.fields)
          if (!FiniteField(*f.ops, f.access(b->FieldSelf())))
            Fault(b->TypeName() + "." + f.name + " on \"" + o->name + "\" is not finite");
      }
    }
  }
  static bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
  static bool FiniteField(const TypeOps& ops, void* field, int depth = 0) {
    if (depth > 8) return true;
    if (ops.get) {
      ScriptValue v;
      if (ops.get(field, v) && v.kind == ScriptValue::Kind::Number) return std::isfinite(v.number);
    }
    if (ops.size && ops.element && ops.elementOps) {
      for (size_t i = 0, n = ops.size(field); i < n; ++i)
        if (!FiniteField(*ops.elementOps, ops.element(field, i), depth + 1)) return false;
    }
    if (ops.record) {
      for (const FieldDesc& f : ops.record()->fields)
        if (!FiniteField(*f.ops, f.access(field), depth + 1)) return false;
    }
    return true;
  }
};

class Soak : public ::testing::TestWithParam<uint64_t> {};

TEST_P(Soak, Stage1KeepsItsRulesUnderRandomPlay) {
  static const bool registered = (RegisterGameComponents(), true);
  (void)registered;
  const uint64_t seed = GetParam();
  Engine engine(EngineConfig{TD_SOURCE_DIR "/data", seed});
  ASSERT_TRUE(engine.LoadSceneNow("stage1")) << engine.lastError();
  GameData* gd = engine.assets().Get<GameData>(names::GameData);
  ASSERT_NE(gd, nullptr);
  Monkey monkey(engine, seed);
  Checker checker{engine};
  // Unscaled frames: a paused game still counts, as it does for a player.
  // The end screens and the stage choice are played through too: their buttons lead back in.
  const long frames = static_cast<long>(Seconds() * 60);
  int mostWave = 0, mostTowers = 0;
  Handle sceneStart;
  for (long f = 0; f < frames && checker.faults.empty(); ++f) {
    monkey.BeforeFrame();
    engine.Step();
    if (engine.scene().name() != "stage1" || engine.scene().objects().empty()) continue;
    // A stage loaded at the end of this frame has not had its first frame yet: its labels still
    // show the file's texts and the record the last stage's end.
    Handle first = engine.scene().objects().front()->handle();
    if (!(first == sceneStart)) {
      sceneStart = first;
      continue;
    }
    checker.Check(*gd);
    mostWave = std::max(mostWave, gd->nowwave);
    mostTowers = std::max(mostTowers, static_cast<int>(engine.scene().CountWithTag(tags::Tower)));
  }
  for (const std::string& fault : checker.faults) ADD_FAILURE() << "seed " << seed << ": " << fault;
  std::printf("seed %llu: %ld frames, reached wave %d, at most %d towers\n", static_cast<unsigned long long>(seed),
              frames, mostWave, mostTowers);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::ValuesIn(Seeds()));

}  // namespace
}  // namespace td
