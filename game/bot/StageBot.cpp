#include "game/bot/StageBot.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/bot.h"
#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/board/ChessMerge.h"
#include "game/board/ShopCard.h"
#include "game/board/TowerDragHandler.h"
#include "game/bonds/Bond.h"
#include "game/effects/BuffItems.h"
#include "game/enemies/PathFollower.h"
#include "game/items/Buff.h"
#include "game/items/BuffButton.h"
#include "game/items/ItemDrag.h"
#include "game/match/GameData.h"
#include "game/match/LevelupButton.h"
#include "game/match/RefrashButton.h"
#include "game/match/SceneNames.h"
#include "game/match/StartTeach.h"
#include "game/match/UIControl.h"
#include "game/match/skipbutton.h"
#include "game/towers/core/SkillButton.h"
#include "game/towers/core/StandardTower.h"
#include "game/towers/core/TowerParts.h"
#include "game/towers/core/TowerDefault.h"

namespace td {
namespace {

std::FILE* g_out = nullptr;
std::FILE* Out() { return g_out ? g_out : stdout; }

// Plays like a careful beginner, acting only through what a player can do: taps, drags and
// button presses. It decides at most every few frames and lets each drag finish first.
class StageBot final : public Bot {
 public:
  void BeforeFrame(Engine& engine) override {
    GameData* gd = engine.assets().Get<GameData>(names::GameData);
    if (!gd) return;
    Report(engine, *gd);
    if (!pointer_.empty()) {
      auto [down, at] = pointer_.front();
      pointer_.pop_front();
      engine.input().SetPointer(down, at);
      return;
    }
    if (++tick_ % kThinkEvery != 0) return;
    Think(engine, *gd);
  }

  bool Done(Engine& engine) const override {
    GameData* gd = engine.assets().Get<GameData>(names::GameData);
    return !gd || gd->isover || gd->PlayerHealth <= 0;
  }

  int Report(Engine& engine) override {
    GameData* gd = engine.assets().Get<GameData>(names::GameData);
    if (!gd) {
      std::fprintf(Out(), "result: no match in this scene\n");
      return 2;
    }
    Report(engine, *gd);  // the last wave's line, if the match ended on it
    const char* outcome = gd->PlayerHealth <= 0 ? "lost" : gd->isover ? "won" : "stopped";
    std::fprintf(Out(), "result: %s at wave %d/%d", outcome, gd->nowwave, gd->totalwave);
    // A run cut short (td-sim --seconds) before the match ended says when it stopped.
    if (!gd->isover && gd->PlayerHealth > 0)
      std::fprintf(Out(), " after %g s", static_cast<double>(engine.frame()) / Clock::kFramesPerSecond);
    std::fprintf(Out(), ", lives %d, money %d, level %d, towers %d\n", gd->PlayerHealth, gd->Money, gd->Level,
                 BoardCount(engine));
    return 0;
  }

 private:
  static constexpr int kThinkEvery = 6;
  // A bond level counts as much as this much output (damage per second).
  static constexpr double kBondLevelWorth = 12;
  // A swap must gain this share of what the leaving tower brings.
  static constexpr double kSwapMargin = 0.25;
  // Buying score per kind already in a bond that a card's kind would join.
  static constexpr int kBondPull = 6;
  // Enemies in range that make an area blow worth more than the beam.
  static constexpr int kCrowd = 3;

  // One line per cleared wave, when the next preparation phase begins.
  void Report(Engine& engine, const GameData& gd) {
    bool preparing = gd.ispreparing;
    if (preparing && wasRunning_) {
      float damage = 0;
      size_t worn = 0;
      for (Object* t : engine.scene().FindAllWithTag(tags::Tower))
        if (auto* d = t->GetComponent<TowerDefault>(); d && !d->isDown) {
          damage += d->TotaldamageShow;
          worn += d->Buff.size();
        }
      std::fprintf(Out(), "wave %d: lives %d, money %d, level %d, towers %d, items %zu, damage %.0f\n",
                   reportedWave_ + 1, gd.PlayerHealth, gd.Money, gd.Level, BoardCount(engine), worn, damage);
      std::fflush(Out());
      refreshes_ = 0;
    }
    if (!preparing) reportedWave_ = gd.nowwave - 1;
    wasRunning_ = !preparing;
  }

  static Vec2 Screen(const Vec3& world) {
    Vec3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  // A finger down and up at one screen point.
  void TapScreen(Vec2 at) {
    pointer_.push_back({true, at});
    pointer_.push_back({false, at});
  }
  void Tap(const Vec3& world) { TapScreen(Screen(world)); }

  void Drag(const Vec3& from, const Vec3& to) {
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i) pointer_.push_back({true, Screen(from + (to - from) * (float(i) / kSteps))});
    // Held still for a moment over the target, so what is carried notices what is under it.
    for (int i = 0; i < 2; ++i) pointer_.push_back({true, Screen(to)});
    pointer_.push_back({false, Screen(to)});
    // Cells re-tag only on frames without a finger: leave a few quiet frames.
    for (int i = 0; i < 3; ++i) pointer_.push_back({false, Screen(to)});
  }

  static int BoardCount(Engine& engine) { return static_cast<int>(engine.scene().FindAllWithTag(tags::NoSlot).size()); }

  // A button is pressed the way a finger presses it: a tap on the middle of its rect. A button
  // hidden under another element is out of the bot's reach, as it would be out of a player's.
  void Press(Button* b) {
    if (!b) return;
    auto* rect = b->object().GetComponent<RectTransform>();
    if (!rect) return;
    TapScreen(rect->ScreenRect().center());
  }

  // How much of the path lies within `range` of a cell: the bot prefers cells that cover most.
  double Coverage(Engine& engine, const Vec3& cell, float range) {
    if (path_.empty()) SamplePath(engine);
    double n = 0;
    for (const Vec3& p : path_)
      if (Distance2D(p, cell) <= range) n += 1;
    return n;
  }

  void SamplePath(Engine& engine) {
    std::vector<Vec3> points;
    if (Object* s = engine.scene().FindWithTag(tags::SpawnPoint)) points.push_back(s->position());
    for (Object* w : engine.scene().FindAllWithTag(tags::Waypoint)) points.push_back(w->position());
    if (Object* e = engine.scene().FindWithTag(tags::endPoint)) points.push_back(e->position());
    for (size_t i = 1; i < points.size(); ++i) {
      float len = Distance2D(points[i - 1], points[i]);
      int steps = std::max(1, static_cast<int>(len / 0.25f));
      for (int k = 0; k < steps; ++k) path_.push_back(points[i - 1] + (points[i] - points[i - 1]) * (float(k) / steps));
    }
  }

  // Damage per second at base values, roughly: a shot's damage times the shots a second the piece
  // keeps up (a gun over its magazine and reloads, a Guitar over its volleys).
  static double Output(const TowerDefault* d) {
    double rate = d->BasicattackSpeed;
    if (const auto* tower = d->GetComponent<StandardTower>()) rate = tower->SustainedRate();
    return (d->basicdamage + d->basicmagic) * rate;
  }

  // Strongest first: more stars, then more output.
  static bool Stronger(const TowerDefault* a, const TowerDefault* b) {
    return a->Star != b->Star ? a->Star > b->Star : Output(a) > Output(b);
  }

  // Bench towers ready to move: settled, on the bench.
  static std::vector<TowerDefault*> BenchTowers(Engine& engine) {
    std::vector<TowerDefault*> out;
    for (Object* t : engine.scene().FindAllWithTag(tags::Tower)) {
      auto* d = t->GetComponent<TowerDefault>();
      auto* h = t->GetComponent<TowerDragHandler>();
      if (d && h && d->isDown && h->isOK && !t->pendingDestroy()) out.push_back(d);
    }
    std::sort(out.begin(), out.end(), Stronger);
    return out;
  }

  // Towers standing settled on the board.
  static std::vector<TowerDefault*> BoardTowers(Engine& engine) {
    std::vector<TowerDefault*> out;
    for (Object* t : engine.scene().FindAllWithTag(tags::Tower)) {
      auto* d = t->GetComponent<TowerDefault>();
      auto* h = t->GetComponent<TowerDragHandler>();
      if (d && h && !d->isDown && h->isOK && !t->pendingDestroy()) out.push_back(d);
    }
    return out;
  }

  // Each bond's thresholds, read once from the bond list.
  const std::map<std::string, std::vector<int>>& BondNeeds(Engine& engine) {
    if (bondNeeds_.empty())
      if (Object* list = engine.scene().Find(names::Bonds))
        for (Object* entry : list->children())
          if (auto* b = entry->GetComponent<Bond>()) bondNeeds_[entry->name] = b->levelupneednum;
    return bondNeeds_;
  }

  // The bond levels a set of towers would light: distinct kinds per bond against its thresholds.
  int BondLevels(Engine& engine, const std::vector<const TowerDefault*>& towers) {
    std::map<std::string, std::set<std::string>> members;
    for (const TowerDefault* d : towers)
      for (const std::string& b : d->bondname) members[b].insert(d->towername);
    int levels = 0;
    for (const auto& [bond, kinds] : members) {
      auto need = BondNeeds(engine).find(bond);
      if (need == BondNeeds(engine).end()) continue;
      for (int n : need->second) levels += static_cast<int>(kinds.size()) >= n;
    }
    return levels;
  }

  // What a tower brings to the board beside `others`: its own output and the bond levels it lights.
  double Worth(Engine& engine, const TowerDefault* d, std::vector<const TowerDefault*> others) {
    const int without = BondLevels(engine, others);
    others.push_back(d);
    return Output(d) + kBondLevelWorth * (BondLevels(engine, others) - without);
  }

  bool PlaceTower(Engine& engine, const GameData& gd) {
    if (BoardCount(engine) >= gd.Level) return false;
    auto bench = BenchTowers(engine);
    auto cells = engine.scene().FindAllWithTag(tags::YesSlot);
    if (bench.empty() || cells.empty()) return false;
    std::vector<const TowerDefault*> board;
    for (TowerDefault* d : BoardTowers(engine)) board.push_back(d);
    // The one worth most beside the board's towers (its stars are in its damage).
    TowerDefault* tower = nullptr;
    double best = -1;
    for (TowerDefault* d : bench) {
      double w = Worth(engine, d, board);
      if (w > best) {
        best = w;
        tower = d;
      }
    }
    Object* cell = nullptr;
    double bestScore = -1;
    for (Object* c : cells) {
      double s = Coverage(engine, c->position(), tower->attackRange);
      if (s > bestScore) {
        bestScore = s;
        cell = c;
      }
    }
    Drag(tower->object().position(), cell->position());
    return true;
  }

  // With a full board, a bench tower clearly worth more than a board tower (its output and the
  // bonds it lights) takes its place: the board tower goes to the bench first, and the next look
  // places the better one. Only while preparing, when board towers may be picked up.
  bool SwapTower(Engine& engine, const GameData& gd) {
    if (!gd.ispreparing || BoardCount(engine) < gd.Level) return false;
    auto free = engine.scene().FindAllWithTag(tags::YesDownSlot);
    auto bench = BenchTowers(engine);
    auto board = BoardTowers(engine);
    if (free.empty() || bench.empty() || board.empty()) return false;
    TowerDefault* out = nullptr;
    double bestGain = 0;
    for (TowerDefault* leaving : board) {
      std::vector<const TowerDefault*> rest;
      for (TowerDefault* d : board)
        if (d != leaving) rest.push_back(d);
      const double kept = Worth(engine, leaving, rest);
      for (TowerDefault* coming : bench) {
        const double gain = Worth(engine, coming, rest) - kept;
        if (gain > kept * kSwapMargin + 1 && gain > bestGain) {
          bestGain = gain;
          out = leaving;
        }
      }
    }
    if (!out) return false;
    Drag(out->object().position(), free.front()->position());
    return true;
  }

  static int OwnedOneStars(Engine& engine, const std::string& kind) {
    int n = 0;
    for (Object* t : engine.scene().FindAllWithTag(tags::Tower))
      if (auto* d = t->GetComponent<TowerDefault>(); d && d->Star == 1 && d->towername == kind) ++n;
    return n;
  }

  // The kind a card sells or a merge makes, read from its piece's stats.
  static std::string KindOf(const Ref<Object>& piece) {
    auto* d = piece ? piece->GetComponent<TowerDefault>() : nullptr;
    return d ? d->towername : "";
  }

  // Whether buying a piece of this kind merges it at once, as the card itself decides: the kind's
  // one-star manager (the one whose two-star piece is of that kind) holds two live pieces.
  bool BuyMerges(Engine& engine, const std::string& kind) {
    if (mergeManagers_.empty())
      if (Object* holder = engine.scene().Find(names::ChessMergeManager))
        for (OneStarMerge* m : holder->GetComponents<OneStarMerge>()) mergeManagers_.emplace_back(m);
    for (const Ref<OneStarMerge>& m : mergeManagers_) {
      if (!m || KindOf(m->twoStarPrefab) != kind) continue;
      auto live = std::count_if(m->oneStarChessPieces.begin(), m->oneStarChessPieces.end(),
                                [](const Ref<Object>& p) { return p && !p->pendingDestroy(); });
      return live >= 2;
    }
    return false;
  }

  // How much a kind adds to the bonds of the towers owned: for each of its bonds that it would
  // join as a new kind, the kinds already in it (up to three).
  static int BondPull(Engine& engine, const Ref<Object>& piece) {
    auto* kind = piece ? piece->GetComponent<TowerDefault>() : nullptr;
    if (!kind) return 0;
    std::map<std::string, std::set<std::string>> members;
    for (Object* t : engine.scene().FindAllWithTag(tags::Tower))
      if (auto* d = t->GetComponent<TowerDefault>(); d && !t->pendingDestroy())
        for (const std::string& b : d->bondname) members[b].insert(d->towername);
    int pull = 0;
    for (const std::string& b : kind->bondname) {
      const auto& in = members[b];
      if (!in.count(kind->towername)) pull += kBondPull * std::min<int>(static_cast<int>(in.size()), 3);
    }
    return pull;
  }

  bool BuyCard(Engine& engine, const GameData& gd) {
    auto* shop = engine.scene().FindObjectOfType<RefrashButton>();
    if (!shop || !shop->RefreshParent) return false;
    bool benchFree = !engine.scene().FindAllWithTag(tags::YesDownSlot).empty();
    ShopCard* pick = nullptr;
    int pickScore = std::numeric_limits<int>::min();
    for (Object* c : shop->RefreshParent->children()) {
      auto* card = c->GetComponent<ShopCard>();
      if (!card || c->pendingDestroy() || card->towerCost > gd.Money) continue;
      std::string kind = KindOf(card->towerPrefab);
      int owned = OwnedOneStars(engine, kind);
      bool merges = BuyMerges(engine, kind);
      if (!benchFree && !merges) continue;
      // Merges first, then kinds already owned, then kinds that join bonds the owned towers
      // share, then dearer cards.
      int score = (merges ? 100 : 0) + owned * 10 + BondPull(engine, card->towerPrefab) + card->towerCost;
      if (score > pickScore) {
        pickScore = score;
        pick = card;
      }
    }
    if (!pick) return false;
    Press(pick->button.get());
    return true;
  }


  // How much an item adds, roughly in damage: the bot wants the offer that helps most.
  static float ItemWorth(const Object* item) {
    const Buff* b = item ? item->GetComponent<Buff>() : nullptr;
    if (!b) return 0;
    return b->Buffdamage + b->Buffmagic * 0.6f + b->Buffspead + b->Buffcrit + b->BuffdamageRate * 0.3f +
           static_cast<float>(b->BuffCD) * 4 + static_cast<float>(b->sheepnum) * 15 + (b->canskillCrit ? 10.f : 0.f) +
           (item->GetComponent<SpecialBuff>() ? 12.f : 0.f);
  }

  // Takes the offer worth most; a gold offer only with money to spare for cards.
  bool TakeOffer(Engine& engine, const GameData& gd) {
    Object* panel = engine.scene().Find(names::BuffSelectPanel);
    if (!panel || !panel->activeInHierarchy()) return false;
    BuffButton* pick = nullptr;
    float pickWorth = -1;
    for (Object* c : panel->children()) {
      auto* offer = c->GetComponent<BuffButton>();
      if (!offer || c->pendingDestroy()) continue;
      if (offer->isgoldbuff && gd.Money < BuffButton::kGoldPrice + 6) continue;
      float worth = ItemWorth(offer->getbuff.get());
      if (worth > pickWorth) {
        pickWorth = worth;
        pick = offer;
      }
    }
    if (!pick) return false;
    Press(pick->button.get());
    return true;
  }

  // Board towers that can take one more item and that the item fits, strongest first.
  static std::vector<TowerDefault*> ItemTakers(Engine& engine, const EquipItemDrag& item) {
    std::vector<TowerDefault*> out;
    for (Object* t : engine.scene().FindAllWithTag(tags::Tower)) {
      auto* d = t->GetComponent<TowerDefault>();
      auto* h = t->GetComponent<TowerDragHandler>();
      if (!d || !h || d->isDown || !h->isOK || t->pendingDestroy()) continue;
      if (d->Buff.size() >= static_cast<size_t>(EquipItemDrag::kMaxItemsPerTower)) continue;
      if (!item.fits(*t)) continue;
      out.push_back(d);
    }
    std::sort(out.begin(), out.end(), Stronger);
    return out;
  }

  // Carries one waiting item from the item bar onto the strongest tower with room for it.
  bool EquipItem(Engine& engine) {
    Object* slot = engine.scene().Find(names::BuffSlot);
    if (!slot) return false;
    for (Object* item : slot->children()) {
      if (item->pendingDestroy() || !item->activeInHierarchy()) continue;
      auto* drag = item->GetComponent<EquipItemDrag>();
      if (!drag || drag->isSetbuff || drag->istouching) continue;
      auto takers = ItemTakers(engine, *drag);
      if (takers.empty()) continue;
      Drag(item->position(), takers.front()->object().position());
      return true;
    }
    return false;
  }

  // A skill that waits for a tap is released once enemies come near the base: a board tower whose
  // full bar does not fire by itself is tapped. The tap also opens the tower's information panel,
  // so the next look taps it again to close it.
  bool UseTapSkill(Engine& engine, const GameData& gd) {
    if (tapped_) {
      TowerDefault* d = tapped_.get();
      tapped_.Reset();
      if (d->propertyUI && d->propertyUI->activeSelf()) {
        Tap(d->object().position());
        return true;
      }
    }
    if (gd.ispreparing || gd.isclock || !EnemyNearEnd(engine)) return false;
    for (TowerDefault* d : BoardTowers(engine)) {
      if (d->isAutoskill || d->MAXCD <= 0 || d->CD < d->MAXCD) continue;
      Tap(d->object().position());
      tapped_ = d;
      return true;
    }
    return false;
  }

  // A tower with two attack modes (the Sun's beam and area blows) blows while a crowd stands in its
  // range and beams a lone enemy: its mode button is pressed when the mode and the crowd disagree.
  bool ChooseAttackMode(Engine& engine, const GameData& gd) {
    if (gd.ispreparing || gd.isclock) return false;
    for (Object* o : engine.scene().FindAllWithTag(tags::Tower)) {
      auto* mode = o->GetComponent<AttackModeTower>();
      if (!mode || !mode->Default || mode->Default->isDown || o->pendingDestroy()) continue;
      int near = 0;
      for (Object* e : engine.scene().FindAllWithTag(tags::Enemy))
        near += mode->DistanceTo(*e) <= mode->Default->attackRange;
      const bool crowd = near >= kCrowd;
      if (crowd == mode->isAreaAttack) continue;
      for (SkillButton* b : o->GetComponentsInChildren<SkillButton>())
        if (b->button && b->sunTower.get() == mode) {
          Press(b->button.get());
          return true;
        }
    }
    return false;
  }

  // An enemy past the first third of the path.
  bool EnemyNearEnd(Engine& engine) {
    if (path_.empty()) SamplePath(engine);
    const float nearEnd = (2.f / 3.f) * 0.25f * static_cast<float>(path_.size());  // samples are 0.25 apart
    for (Object* e : engine.scene().FindAllWithTag(tags::Enemy))
      if (auto* p = e->GetComponent<PathFollower>(); p && !e->pendingDestroy() && p->movedistance < nearEnd) return true;
    return false;
  }

  void Think(Engine& engine, GameData& gd) {
    if (Done(engine)) return;
    if (!tutorialDone_) {
      if (engine.scene().FindObjectOfType<StartTeach>()) {
        Tap({0, 6.2f, 0});  // a touch anywhere turns the tutorial's pages
        return;
      }
      tutorialDone_ = true;  // it never comes back within a match
    }
    if (TakeOffer(engine, gd)) return;
    if (UseTapSkill(engine, gd)) return;
    if (ChooseAttackMode(engine, gd)) return;
    if (PlaceTower(engine, gd)) return;
    if (SwapTower(engine, gd)) return;
    if (EquipItem(engine)) return;
    if (!gd.ispreparing) return;
    // The shop panel closes whenever the board is touched; open it again as a player would.
    if (auto* shopToggle = engine.scene().FindObjectOfType<UIControl>();
        shopToggle && shopToggle->uiPanel && !shopToggle->uiPanel->activeSelf()) {
      Press(shopToggle->toggleButton.get());
      return;
    }
    if (BuyCard(engine, gd)) return;
    auto* level = engine.scene().FindObjectOfType<LevelupButton>();
    // Experience once the board is full and some money stays for cards.
    if (level && gd.Level < 10 && BoardCount(engine) >= gd.Level && gd.Money >= 8) {
      Press(level->button.get());
      return;
    }
    auto* shop = engine.scene().FindObjectOfType<RefrashButton>();
    if (shop && refreshes_ < 2 && gd.Money >= 6) {
      ++refreshes_;
      Press(shop->button.get());
      return;
    }
    // Nothing left to do: start the wave.
    if (auto* skip = engine.scene().FindObjectOfType<skipbutton>()) Press(skip->button.get());
  }

  std::deque<std::pair<bool, Vec2>> pointer_;
  std::vector<Vec3> path_;
  std::vector<Ref<OneStarMerge>> mergeManagers_;
  Ref<TowerDefault> tapped_;  // the tower whose skill was just tapped
  std::map<std::string, std::vector<int>> bondNeeds_;
  uint64_t tick_ = 0;
  int refreshes_ = 0;
  int reportedWave_ = 0;
  bool wasRunning_ = false;
  bool tutorialDone_ = false;
};

}  // namespace

void SetStageBotOutput(std::FILE* out) { g_out = out; }

void RegisterStageBot() {
  RegisterBot("stage", [] { return std::unique_ptr<Bot>(new StageBot()); });
}

}  // namespace td
