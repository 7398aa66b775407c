#pragma once
// The bond column on the left of the screen: one entry per bond (a `Bond`, named after its bond),
// the list that recounts members and sorts the column (`Allbond`, on the object "Bonds"), and the
// button that opens the bond description panel.
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/board/BoardParts.h"
#include "game/board/TowerDragHandler.h"
#include "game/towers/core/TowerDefault.h"

namespace td {

class Allbond;

// One bond entry. Its level follows the member count one step per frame against the thresholds.
class Bond : public Behaviour {
 public:
  Ref<Text> countdownText;
  int menbernum = 0;
  std::vector<int> levelupneednum;  // entry k: members needed for level k + 1
  int level = 0;
  int Maxlevel = 3;
  Ref<Allbond> allbond;
  Ref<Image> image;
  std::vector<SpriteRef> newSprite;  // icon per level

  void Start() override;
  void LateUpdate() override;

  TD_REFLECT(Bond)

 private:
  void ShowLevelIcon();
  void RequestRecount();
  // What the count label shows now.
  const Text* shownOn_ = nullptr;
  int shownMembers_ = -1;
  int shownNext_ = -1;
};

// The Bond of the active scene object with that name, or null.
Bond* FindBond(const Behaviour& from, std::string_view bondObjectName);

// The bond list: recounts members on request and lays the active entries out in a column,
// strongest first.
class Allbond : public BoardRecount {
 public:
  // CanCheck (a recount is asked for) is the board's
  std::vector<Ref<Bond>> childbond;
  Ref<TowerDragHandler> handler;  // scratch while counting
  Vec3 position{-11.44f, 4, 0};   // world point of the first row
  Vec3 Addposition{0, -0.8f, 0};  // step from one row to the next
  Ref<Object> Parent;
  Ref<TowerDefault> towerDefault;  // scratch while counting

  void Start() override;
  void Setbond();
  void ordination();

  TD_REFLECT(Allbond)

 private:
  Routine CheckBond();
};

// Opens and closes the bond description panel; a touch right of the bond column closes it.
class Bondbutton : public Behaviour {
 public:
  Ref<Button> button;
  Ref<Object> uiPanel;

  void Start() override;
  void Update() override;
  void Opentext();

  TD_REFLECT(Bondbutton)
};

}  // namespace td
