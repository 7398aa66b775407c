#include "game/bot/StageBot.h"

#include <algorithm>
#include <array>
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
#include "game/board/Sun100money.h"
#include "game/board/TowerDragHandler.h"
#include "game/bonds/Bond.h"
#include "game/effects/BuffItems.h"
#include "game/enemies/PathFollower.h"
#include "game/items/Buff.h"
#include "game/items/BuffButton.h"
#include "game/items/ItemDrag.h"
#include "game/match/EnemySpawner.h"
#include "game/match/GameData.h"
#include "game/match/LevelupButton.h"
#include "game/match/RefrashButton.h"
#include "game/match/SceneNames.h"
#include "game/match/ShopOdds.h"
#include "game/match/StartTeach.h"
#include "game/match/UIControl.h"
#include "game/match/skipbutton.h"
#include "game/towers/core/DamageChart.h"
#include "game/towers/core/SkillButton.h"
#include "game/towers/core/StandardTower.h"
#include "game/towers/core/TimedTower.h"
#include "game/towers/core/TowerParts.h"
#include "game/towers/core/TowerDefault.h"

namespace td {
namespace {

std::FILE* g_out = nullptr;
std::FILE* Out() { return g_out ? g_out : stdout; }

// Plays like a careful beginner, acting only through what a player can do: taps, drags and
// button presses. It decides at most every few frames and lets each drag finish first. The bond
// player is the same beginner with a plan: it picks one bond by the match's seed and favours that
// bond's kinds in the shop, on the board and in swaps, so that its matches field every bond.
class StageBot final : public Bot {
 public:
  enum class Policy { Beginner, Bonds };
  explicit StageBot(Policy policy) : policy_(policy) {}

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
    ReportLineup(engine);
    return 0;
  }

 private:
  static constexpr int kThinkEvery = 6;
  // A bond level counts as much as this much output (damage per second).
  static constexpr double kBondLevelWorth = 12;
  // And each money of a piece's value (its tier and stars, which its skill grows with) this much.
  static constexpr double kValueWorth = 5;
  // A swap must gain this share of what the leaving tower brings.
  static constexpr double kSwapMargin = 0.25;
  // Buying score per kind already in a bond that a card's kind would join.
  static constexpr int kBondPull = 6;
  // Enemies in range that make an area blow worth more than the beam.
  static constexpr int kCrowd = 3;
  // From these levels on, with at least kSaveLives lives, the bot holds money for the Sun grants.
  static constexpr int kSaveSun2FromLevel = 7;
  static constexpr int kSaveSun3FromLevel = 8;
  static constexpr int kSaveLives = 4;
  // From this wave on the bot keeps the money that earns its interest.
  static constexpr int kInterestFromWave = 3;
  static constexpr int kSpendOutWaves = 3;
  static constexpr int kWavesPerLevel = 3;
  // Bench pieces kept as options even when no card is wanted for its own sake.
  static constexpr int kStock = 2;
  static constexpr int kRefreshesPerWave = 2;
  static constexpr int kRollFromLevel = 8;
  static constexpr int kRefreshesWhenRolling = 8;
  // The bond player's taste: a card of the favourite bond scores this much more, and a tower of it
  // is worth this much more output on the board.
  static constexpr int kFavouritePull = 60;
  static constexpr double kFavouriteWorth = 8 * kBondLevelWorth;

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

  // The final line-up, for the balance sweep (scripts/balance): one line per board tower with its
  // kind, stars and the damage of its last wave (most damage first), then one line per bond with
  // its level, in the bond list's order.
  void ReportLineup(Engine& engine) {
    struct Piece {
      std::string kind;
      int stars;
      float damage;
    };
    std::vector<Piece> pieces;
    for (Object* t : engine.scene().FindAllWithTag(tags::Tower))
      if (auto* d = t->GetComponent<TowerDefault>(); d && !d->isDown && !t->pendingDestroy())
        pieces.push_back({d->towername, d->Star, d->TotaldamageShow});
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
      if (a.damage != b.damage) return a.damage > b.damage;
      return a.kind != b.kind ? a.kind < b.kind : a.stars > b.stars;
    });
    for (const Piece& p : pieces)
      std::fprintf(Out(), "tower %s stars %d damage %.0f\n", p.kind.c_str(), p.stars, static_cast<double>(p.damage));
    if (Object* list = engine.scene().Find(names::Bonds))
      for (Object* entry : list->children())
        if (auto* b = entry->GetComponent<Bond>()) std::fprintf(Out(), "bond %s level %d\n", entry->name.c_str(), b->level);
    if (policy_ == Policy::Bonds) std::fprintf(Out(), "played for bond %s\n", Favourite(engine).c_str());
    std::fflush(Out());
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

  // Damage per second at base values, roughly: a shot's damage of the piece's damage type times the
  // shots a second it keeps up (a gun over its magazine and reloads, a Guitar over its volleys),
  // and, for the pieces with an energy bar, its skill's damage once per bar (a point an attack).
  // Magic only feeds the skill of a physical piece, so it counts there alone. The timer-driven
  // pieces say what their shots are worth themselves.
  static double Output(const TowerDefault* d) {
    const double shot = d->damageType == 2 ? d->basicmagic : d->basicdamage;
    if (const auto* timed = d->GetComponent<TimedTower>()) return shot * timed->SustainedRate();
    const auto* tower = d->GetComponent<StandardTower>();
    const double rate = tower ? tower->SustainedRate() : d->BasicattackSpeed;
    const double skill = tower && d->MAXCD > 0 ? std::max(d->PsySkilldamage, d->MagicSkilldamage) * rate / d->MAXCD : 0;
    return shot * rate + skill;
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

  // What a tower brings to the board beside `others`: its own output, its value and the bond levels
  // it lights.
  double Worth(Engine& engine, const TowerDefault* d, std::vector<const TowerDefault*> others) {
    const int without = BondLevels(engine, others);
    others.push_back(d);
    return Output(d) + kValueWorth * d->sellmoney + kBondLevelWorth * (BondLevels(engine, others) - without) +
           (Favoured(engine, d) ? kFavouriteWorth : 0);
  }

  // The bond player's bond: picked once from the bond list by the match's seed, so a seed always
  // plays for the same one and any run of consecutive seeds plays for each in turn.
  const std::string& Favourite(Engine& engine) {
    const auto& needs = BondNeeds(engine);
    if (policy_ == Policy::Bonds && favourite_.empty() && !needs.empty())
      favourite_ = std::next(needs.begin(), static_cast<long>(engine.config().seed % needs.size()))->first;
    return favourite_;
  }

  // Whether a kind belongs to the bond player's bond.
  bool Favoured(Engine& engine, const TowerDefault* d) {
    const std::string& bond = Favourite(engine);
    return d && !bond.empty() && std::find(d->bondname.begin(), d->bondname.end(), bond) != d->bondname.end();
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

  // The highest card tier the shop can draw at the current level.
  static int TopTier(const GameData& gd) {
    const std::array<int, 5> chances = TierChances(gd);
    int top = 1;
    for (int t = 1; t <= 5; ++t)
      if (chances[static_cast<size_t>(t - 1)] > 0) top = t;
    return top;
  }

  // The money held back for the next Sun grant (the grant keeps it), or 0. The bot saves once the
  // board stands full from kSaveFromWave on while lives are to spare: a free two-star Sun, then a
  // three-star one, is worth more than the cards and experience the money would buy meanwhile.
  int SavingFor(Engine& engine, const GameData& gd) {
    auto* grant = engine.scene().FindObjectOfType<Sun100money>();
    if (!grant || gd.PlayerHealth < kSaveLives || BoardCount(engine) < gd.Level) return 0;
    // The bond player saves for a Sun only when the Sun belongs to its plan.
    if (policy_ == Policy::Bonds && grant->towerPrefab2 &&
        !Favoured(engine, grant->towerPrefab2->GetComponent<TowerDefault>()))
      return 0;
    if (grant->CanSetSun2) return gd.Level >= kSaveSun2FromLevel ? Sun100money::kSun2Money : 0;
    if (grant->CanSetSun3 && gd.Level >= kSaveSun3FromLevel) return Sun100money::kSun3Money;
    return 0;
  }

  // The money the bot does not spend but on merges: the next Sun grant's threshold while saving
  // for it; else, from kInterestFromWave on, savings that earn one more interest each wave up to
  // the most interest there is. Over the last kSpendOutWaves waves savings have little left to
  // earn, and with lives running short nothing is held back.
  int Reserve(Engine& engine, const GameData& gd) {
    if (gd.PlayerHealth < kSaveLives || gd.totalwave - gd.nowwave < kSpendOutWaves) return 0;
    if (int target = SavingFor(engine, gd)) return target;
    if (gd.nowwave < kInterestFromWave) return 0;
    const int wanted = std::min(gd.nowwave - kInterestFromWave + 1, WaveInterest(std::numeric_limits<int>::max()));
    int keep = 0;
    while (WaveInterest(keep) < wanted) ++keep;
    return keep;
  }

  // One-star bench pieces, cheapest first and, at one price, lone ones (no other piece pairs with
  // them) first: what the bot sells to make room.
  static std::vector<TowerDefault*> SpareBenchPieces(Engine& engine) {
    std::vector<std::pair<TowerDefault*, bool>> pieces;
    for (TowerDefault* d : BenchTowers(engine))
      if (d->Star == 1) pieces.emplace_back(d, OwnedOneStars(engine, d->towername) == 1);
    std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) {
      if (a.first->sellmoney != b.first->sellmoney) return a.first->sellmoney < b.first->sellmoney;
      if (a.second != b.second) return a.second;
      return Output(a.first) < Output(b.first);
    });
    std::vector<TowerDefault*> out;
    for (const auto& [d, lone] : pieces) out.push_back(d);
    return out;
  }

  void Sell(Engine& engine, TowerDefault* piece) {
    if (Object* cell = engine.scene().Find(names::SellSlot)) Drag(piece->object().position(), cell->position());
  }

  // The bench piece to sell so that a card of `kind` finds a cell: the cheapest spare one-star of
  // another kind, of a lower tier (of the same tier when the card makes a pair); null if none.
  TowerDefault* RoomFor(Engine& engine, const std::string& kind, int cost) {
    const bool pairs = OwnedOneStars(engine, kind) > 0;
    for (TowerDefault* d : SpareBenchPieces(engine)) {
      if (d->towername == kind) continue;
      return d->sellmoney < cost || (pairs && d->sellmoney == cost) ? d : nullptr;
    }
    return nullptr;
  }

  // A card is bought when it merges at once, pairs with an owned piece or fills an empty board
  // place; unless `pairsOnly`, also when it is of the level's two top tiers, joins bonds the owned
  // towers share, or while the bench holds few options. Only money above the reserve is spent, but
  // on merges. With the bench full, a card that does not merge is bought after selling a spare
  // bench piece worth less (see RoomFor); a card without such a piece is passed over.
  bool BuyCard(Engine& engine, const GameData& gd, bool pairsOnly) {
    auto* shop = engine.scene().FindObjectOfType<RefrashButton>();
    if (!shop || !shop->RefreshParent) return false;
    const int spare = gd.Money - Reserve(engine, gd);
    const bool benchFree = !engine.scene().FindAllWithTag(tags::YesDownSlot).empty();
    const int stock = static_cast<int>(BenchTowers(engine).size());
    const bool boardGap = stock == 0 && BoardCount(engine) < gd.Level;
    const int top = TopTier(gd);
    ShopCard* pick = nullptr;
    TowerDefault* sell = nullptr;
    int pickScore = std::numeric_limits<int>::min();
    for (Object* c : shop->RefreshParent->children()) {
      auto* card = c->GetComponent<ShopCard>();
      if (!card || c->pendingDestroy() || card->towerCost > gd.Money) continue;
      const std::string kind = KindOf(card->towerPrefab);
      const int owned = OwnedOneStars(engine, kind);
      const bool merges = BuyMerges(engine, kind);
      const int pull = BondPull(engine, card->towerPrefab);
      // A board with room and nothing to fill it takes a card whatever is being saved.
      if (!merges && card->towerCost > (boardGap ? gd.Money : spare)) continue;
      const bool favoured = card->towerPrefab && Favoured(engine, card->towerPrefab->GetComponent<TowerDefault>());
      const bool wanted = merges || owned > 0 || boardGap ||
                          (!pairsOnly && (favoured || card->towerCost >= top - 1 || pull >= 2 * kBondPull || stock < kStock));
      if (!wanted) continue;
      TowerDefault* room = nullptr;
      if (!benchFree && !merges && !(room = RoomFor(engine, kind, card->towerCost))) continue;
      // Merges first, then kinds already owned, then kinds that join bonds the owned towers
      // share, then dearer cards.
      const int score = (merges ? 100 : 0) + owned * 10 + pull + card->towerCost + (favoured ? kFavouritePull : 0);
      if (score > pickScore) {
        pickScore = score;
        pick = card;
        sell = room;
      }
    }
    if (!pick) return false;
    if (sell) {
      Sell(engine, sell);  // the next look buys the card into the freed cell
      return true;
    }
    Press(pick->button.get());
    return true;
  }

  // A Sun grant waits for a free bench cell: with the money saved and the bench full, the
  // cheapest spare bench piece goes.
  bool MakeRoomForGrant(Engine& engine, const GameData& gd) {
    const int target = SavingFor(engine, gd);
    if (target == 0 || gd.Money < target || !engine.scene().FindAllWithTag(tags::YesDownSlot).empty()) return false;
    auto spare = SpareBenchPieces(engine);
    if (spare.empty()) return false;
    Sell(engine, spare.front());
    return true;
  }

  // The level the bot wants by the current wave: one more every kWavesPerLevel waves, up to the
  // level where it rolls the shop for the top tiers instead.
  static int LevelTarget(const GameData& gd) { return std::min(kRollFromLevel, 3 + gd.nowwave / kWavesPerLevel); }

  // Experience with the board full and money to spare, up to `upTo`.
  bool BuyExperience(Engine& engine, const GameData& gd, int upTo) {
    auto* level = engine.scene().FindObjectOfType<LevelupButton>();
    if (!level || gd.Level >= std::min(upTo, LevelupButton::kTopLevel) || BoardCount(engine) < gd.Level ||
        gd.Money - Reserve(engine, gd) < LevelupButton::kExperiencePrice)
      return false;
    Press(level->button.get());
    return true;
  }

  // A couple of new rows a wave with the money left; more once the top tiers come up in them.
  bool Refresh(Engine& engine, const GameData& gd) {
    const int rows = TopTier(gd) == 5 && gd.Level >= kRollFromLevel ? kRefreshesWhenRolling : kRefreshesPerWave;
    if (refreshes_ >= rows || gd.Money - Reserve(engine, gd) < RefrashButton::kRefreshCost) return false;
    auto* shop = engine.scene().FindObjectOfType<RefrashButton>();
    if (!shop) return false;
    ++refreshes_;
    Press(shop->button.get());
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
    // The damage chart covers the board after a wave: a tap puts it away, as a player would.
    if (auto* chart = engine.scene().FindObjectOfType<DamageChart>(); chart && chart->shown() && chart->button) {
      Press(chart->button.get());
      return;
    }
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
    if (MakeRoomForGrant(engine, gd)) return;
    // Merges and pairs first, then experience up to the wave's level, other cards worth having, new
    // rows, and experience with what is left.
    if (BuyCard(engine, gd, true)) return;
    if (BuyExperience(engine, gd, LevelTarget(gd))) return;
    if (BuyCard(engine, gd, false)) return;
    if (Refresh(engine, gd)) return;
    if (BuyExperience(engine, gd, LevelupButton::kTopLevel)) return;
    // Nothing left to do: start the wave.
    if (auto* skip = engine.scene().FindObjectOfType<skipbutton>()) Press(skip->button.get());
  }

  Policy policy_;
  std::string favourite_;  // the bond player's bond, once picked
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
  auto beginner = [] { return std::unique_ptr<Bot>(new StageBot(StageBot::Policy::Beginner)); };
  RegisterBot("stage", beginner);
  RegisterBot("stage", "beginner", beginner);
  RegisterBot("stage", "bonds", [] { return std::unique_ptr<Bot>(new StageBot(StageBot::Policy::Bonds)); });
}

}  // namespace td
