// Moving towers between bench, board and the sell cell, and the cells' free / taken tags.
#include <nlohmann/json.hpp>

#include "engine/core/components.h"
#include "game/board/DraggableObject.h"
#include "game/board/TowerSet.h"
#include "tests/board/board_fixture.h"

namespace td {
namespace {

// Adds towers that stand on a cell without being bought, so each test can choose the bench and
// board layout itself. TowerAt sets by hand the two things a drop would leave behind: the cell's
// taken tag and the tower's isDown flag.
struct DragTest : BoardFixture {
  // A piece standing on a bench or board cell, settled there as after a drop.
  Object* TowerAt(Object* cell, bool onBoard) {
    cell->SetTag(onBoard ? "NoSlot" : "NoDownSlot");
    Object* t = scene().Instantiate(*guitarOne, cell->position(), 0);
    // isDown tells a bench piece (true) from a board piece (false); the tests read it to see on
    // which side a tower counts.
    Stats(t).isDown = !onBoard;
    return t;
  }
};

// With Level 3 and three towers on the board the cap is reached, so a fourth from the bench is
// refused. A move from one board cell to another leaves the count at three and is allowed.
TEST_F(DragTest, BoardCapFollowsTheLevelButBoardTowersMayStillMove) {
  Build(2, 4);
  gd.Level = 3;
  // The towers take x = -6, -4 and -2, which leaves board[3] at x = 0 free. The refusal below
  // therefore comes from the cap and not from a taken cell.
  for (int i = 0; i < 3; ++i) TowerAt(board[i], true);
  Object* benchTower = TowerAt(bench[0], false);
  Steps();

  Drag(bench[0]->position(), board[3]->position());
  EXPECT_EQ(benchTower->position(), bench[0]->position());
  EXPECT_TRUE(Stats(benchTower).isDown);
  EXPECT_EQ(board[3]->tag(), "YesSlot");

  // Leans on Live listing towers in creation order: the tower on board[0] was made first, the
  // bench tower last.
  Object* boardTower = Live(guitarOne)[0];
  Drag(board[0]->position(), board[3]->position());
  EXPECT_EQ(boardTower->position(), board[3]->position());
  EXPECT_FALSE(Stats(boardTower).isDown);
  EXPECT_EQ(board[0]->tag(), "YesSlot");
  EXPECT_EQ(board[3]->tag(), "NoSlot");

  // One level more and the bench tower gets its place.
  gd.Level = 4;
  // The move above freed board[0], and three board towers are now below the cap of four.
  Drag(bench[0]->position(), board[0]->position());
  EXPECT_EQ(benchTower->position(), board[0]->position());
  EXPECT_FALSE(Stats(benchTower).isDown);
}

// A drag that begins on the frame right after a drop (the release frame still counts as a touch,
// so the cells' own refresh has not run) must find the cell that drop took already taken.
TEST_F(DragTest, BackToBackDragsNeverStackTwoTowersOnOneCell) {
  struct Case {
    const char* what;
    bool secondFromBoard;  // the second tower starts on the board (else on the bench)
  };
  for (const Case& c : {Case{"bench then bench", false}, Case{"bench then board", true}}) {
    SCOPED_TRACE(c.what);
    // The reset drops the old cells, so the pointers in bench and board must go too. Build
    // appends, and without the clears index 0 would still name a cell of the previous case.
    engine.ResetScene();
    bench.clear();
    board.clear();
    Build(3, 3);
    // At most two towers reach the board here, so a level of 5 keeps the cap out of the result.
    gd.Level = 5;
    Object* first = TowerAt(bench[0], false);
    Object* second = c.secondFromBoard ? TowerAt(board[1], true) : TowerAt(bench[1], false);
    Object* from = c.secondFromBoard ? board[1] : bench[1];
    Steps();
    // First drag onto board[0], released ...
    engine.input().SetPointer(true, Screen(bench[0]->position()));
    engine.Step();
    engine.input().SetPointer(true, Screen(board[0]->position()));
    engine.Step();
    engine.input().SetPointer(false, Screen(board[0]->position()));
    // Stops after the release frame instead of calling Drag, whose extra frame without a touch
    // would refresh the tags and hide the case under test.
    engine.Step();
    EXPECT_EQ(board[0]->tag(), "NoSlot");  // taken at once
    // ... and at once the second one goes for the same cell.
    Drag(from->position(), board[0]->position());
    EXPECT_EQ(first->position(), board[0]->position());
    EXPECT_EQ(second->position(), from->position()) << "the second tower must go back";
    int onBoard = 0;
    for (Object* t : Live(guitarOne)) onBoard += Stats(t).isDown ? 0 : 1;
    // The first tower always ends on the board. A second one that started there makes two; one
    // that went back to the bench leaves one.
    EXPECT_EQ(onBoard, c.secondFromBoard ? 2 : 1);
    EXPECT_EQ(bench[0]->tag(), "YesDownSlot");  // the cell the first tower left is free again
  }
}

TEST_F(DragTest, DropsSnapWithinHalfACellAndSellWithinOne) {
  struct Case {
    const char* what;
    Vec3 dropOffset;  // from the target
    bool toSell;
    bool lands;
  };
  // The limits are inclusive and apply to x and y separately. A drop 0.5 off in both axes is about
  // 0.71 from the centre and still snaps; one that is (1, -1) off the sell cell is about 1.41 away
  // and still sells.
  const Case cases[] = {
      {"0.5 off a cell in x and y snaps", {0.5f, 0.5f, 0}, false, true},
      {"0.51 off does not", {0.51f, 0, 0}, false, false},
      {"1.0 off the sell cell sells", {1.0f, -1.0f, 0}, true, true},
      {"1.1 off the sell cell does not", {0, 1.1f, 0}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.ResetScene();
    bench.clear();
    board.clear();
    Build(1, 1);
    gd.Money = 0;
    Object* tower = TowerAt(bench[0], false);
    // A sale destroys the tower and would leave the raw pointer dangling. The Ref turns false
    // instead, so the sell branch looks at it alone.
    Ref<Object> alive = tower;
    Steps();
    Vec3 target = c.toSell ? sell->position() : board[0]->position();
    Drag(bench[0]->position(), target + c.dropOffset);
    if (c.toSell) {
      EXPECT_EQ(static_cast<bool>(alive), !c.lands);
      // The Guitar one-star template has sellmoney 1, so a sale takes Money from 0 to 1.
      EXPECT_EQ(gd.Money, c.lands ? 1 : 0);
      if (c.lands) {
        EXPECT_EQ(bench[0]->tag(), "YesDownSlot");
      }
    } else {
      EXPECT_EQ(tower->position(), c.lands ? board[0]->position() : bench[0]->position());
      EXPECT_EQ(Stats(tower).isDown, !c.lands);
      EXPECT_EQ(tower->GetComponent<TowerDragHandler>()->isOK, c.lands);
    }
  }
}

// ispreparing set to false stands for a running wave. board[1] is free during the first drag, so
// the board tower stays put because of the wave and not for want of a cell.
TEST_F(DragTest, DuringAWaveOnlyBenchTowersCanBePickedUp) {
  Build(2, 2);
  gd.ispreparing = false;
  Object* boardTower = TowerAt(board[0], true);
  Object* benchTower = TowerAt(bench[0], false);
  Steps();

  Drag(board[0]->position(), board[1]->position());
  EXPECT_EQ(boardTower->position(), board[0]->position());
  EXPECT_FALSE(boardTower->GetComponent<TowerDragHandler>()->istouching);

  // Level is not set in this test, so the drop relies on the GameData asset allowing a second
  // board tower.
  Drag(bench[0]->position(), board[1]->position());
  EXPECT_EQ(benchTower->position(), board[1]->position());
  EXPECT_FALSE(Stats(benchTower).isDown);  // it now stands on the board and attacks
}

TEST_F(DragTest, CellTagsFreezeWhileAFingerTouchesAndFollowTowersAfterwards) {
  Build(2, 1);
  Object* tower = TowerAt(bench[0], false);
  Steps();
  EXPECT_EQ(bench[0]->tag(), "NoDownSlot");
  EXPECT_EQ(bench[1]->tag(), "YesDownSlot");

  engine.input().SetPointer(true, Screen(bench[0]->position()));
  Steps();
  engine.input().SetPointer(true, Screen(bench[1]->position()));
  // The finger stays down over bench[1]. The tower has already followed it there, while both tags
  // still describe the layout before the pickup.
  Steps(2);
  EXPECT_EQ(tower->position(), bench[1]->position());
  EXPECT_EQ(bench[0]->tag(), "NoDownSlot");
  EXPECT_EQ(bench[1]->tag(), "YesDownSlot");

  engine.input().SetPointer(false, Screen(bench[1]->position()));
  // Two frames are needed: the release frame still counts as a touch, and the next one lets
  // bench[0] read free.
  Steps(2);
  EXPECT_EQ(bench[0]->tag(), "YesDownSlot");
  EXPECT_EQ(bench[1]->tag(), "NoDownSlot");

  // After the last tower is sold every cell reads free again.
  Drag(bench[1]->position(), sell->position());
  EXPECT_EQ(bench[1]->tag(), "YesDownSlot");
  EXPECT_EQ(board[0]->tag(), "YesSlot");
}

TEST_F(DragTest, ItemIconsHideWhileCarriedAndLineUpAfterTheDrop) {
  Build(1, 1);
  Object* tower = TowerAt(bench[0], false);
  std::vector<Object*> icons;
  for (int i = 0; i < 3; ++i) {
    icons.push_back(scene().CreateObject("icon"));
    Stats(tower).Buff.push_back(icons.back());
  }
  Steps();

  engine.input().SetPointer(true, Screen(bench[0]->position()));
  Steps();
  for (Object* icon : icons) EXPECT_FALSE(icon->activeSelf());
  engine.input().SetPointer(true, Screen(board[0]->position()));
  Steps();
  engine.input().SetPointer(false, Screen(board[0]->position()));
  // One frame is enough, because the icons return in the release frame itself and do not wait for
  // the cells' refresh.
  Steps();
  Vec3 at = board[0]->position();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(icons[i]->activeSelf());
    Vec3 p = icons[i]->position();
    // Icons start 0.75 left of the tower and stand 0.4 apart. For board[0] at (-6, 2) that gives x
    // = -6.75, -6.35 and -5.95, with y = 2.5.
    EXPECT_NEAR(p.x, at.x - 0.75f + 0.4f * i, 1e-5);
    EXPECT_NEAR(p.y, at.y + 0.5f, 1e-5);
    EXPECT_NEAR(p.z, -5, 1e-5);
  }
}

TEST_F(DragTest, ALostTouchPutsTheTowerBackAndLetsItGo) {
  Build(3, 1);
  Object* first = TowerAt(bench[0], false);
  Object* second = TowerAt(bench[1], false);
  Steps();
  engine.input().SetPointer(true, Screen(bench[0]->position()));
  Steps();
  engine.input().SetPointer(true, Screen(board[0]->position()));
  Steps();
  // The touch is cancelled while the tower hangs right over a free board cell. It must go back to
  // the bench all the same, since a lost touch is not a drop.
  engine.input().CancelTouch();
  engine.input().SetPointer(false, Screen(board[0]->position()));
  Steps();
  EXPECT_EQ(first->position(), bench[0]->position());
  EXPECT_FALSE(first->GetComponent<TowerDragHandler>()->istouching);

  // The next drag carries only the tower it picks up.
  Drag(bench[1]->position(), bench[2]->position());
  EXPECT_EQ(second->position(), bench[2]->position());
  EXPECT_EQ(first->position(), bench[0]->position());
}

TEST_F(DragTest, TowerSetWaitsOnAFreeBenchCellWhileItsTowerIsUnsettled) {
  Build(2, 1);
  Object* tower = TowerAt(bench[0], false);
  Object* marker = scene().CreateObject("TowerSetMarker", tower);
  auto* set = marker->AddComponent<TowerSet>();
  Steps();
  EXPECT_EQ(marker->position(), bench[0]->position());

  engine.input().SetPointer(true, Screen(bench[0]->position()));
  Steps();
  // This point is more than half a cell from every cell, so the carried tower has no place to
  // settle. bench[0] keeps its taken tag while the finger is down, which leaves bench[1] as the
  // one free bench cell for the marker.
  engine.input().SetPointer(true, Screen({0, 0, 0}));
  Steps(2);
  EXPECT_EQ(marker->position(), bench[1]->position());
  EXPECT_EQ(set->YesDownSlot.get(), bench[1]);
}

// Stands in for the bond list: only the request to recount is watched here.
struct BondListStandIn : BoardRecount {};

TEST_F(DragTest, DropsAndTowerRemovalAskTheBondListToRecount) {
  Object* bonds = scene().CreateObject("Bonds");
  auto* bondList = bonds->AddComponent<BondListStandIn>();
  Build(2, 0);
  Object* tower = TowerAt(bench[0], false);
  Stats(tower).Buff.push_back(scene().CreateObject("icon"));
  Stats(tower).specialBuffs.push_back(scene().CreateObject("effect"));
  Steps();

  Drag(bench[0]->position(), bench[1]->position());
  EXPECT_TRUE(bondList->CanCheck);

  tower->GetComponent<TowerDragHandler>()->DelateAllBuff();
  EXPECT_TRUE(Stats(tower).Buff.empty());
  EXPECT_TRUE(Stats(tower).specialBuffs.empty());

  // Cleared by hand so that the flag seen at the end can come from the removal and not from the
  // earlier drop.
  bondList->CanCheck = false;
  Destroy(tower);
  Steps();
  EXPECT_TRUE(bondList->CanCheck);
}

TEST_F(DragTest, HandlerDumpsInAStageWithoutItsOwnCamera) {
  Build(1, 0);
  Object* tower = TowerAt(bench[0], false);
  Steps();
  auto* handler = tower->GetComponent<TowerDragHandler>();
  Json out;
  // The test assigns no mainCamera, yet the dump must run through and still write the key. Its
  // value is not checked.
  DumpRecord(handler->Fields(), handler->FieldSelf(), out);
  EXPECT_TRUE(out.contains("mainCamera"));
}

// isDragging is shared by all DraggableObjects, while isThisDragging belongs to one. A second
// BeginDrag during a drag is ignored.
TEST(DraggableObjectTest, OneDragAtATimeAndAGoneElementReleasesIt) {
  Engine engine;
  Object* a = engine.scene().CreateObject("a");
  Object* b = engine.scene().CreateObject("b");
  auto* da = a->AddComponent<DraggableObject>();
  auto* db = b->AddComponent<DraggableObject>();
  da->BeginDrag();
  db->BeginDrag();
  EXPECT_TRUE(DraggableObject::isDragging);
  EXPECT_TRUE(da->isThisDragging);
  EXPECT_FALSE(db->isThisDragging);
  // The element goes away in mid-drag without an EndDrag. Its removal has to clear the shared
  // flag, or no other element could start a drag afterwards.
  engine.Destroy(a);
  engine.Step();
  EXPECT_FALSE(DraggableObject::isDragging);
  db->BeginDrag();
  EXPECT_TRUE(db->isThisDragging);
  // Also leaves the static flag false for whatever test runs next in the same process.
  db->EndDrag();
  EXPECT_FALSE(DraggableObject::isDragging);
}

}  // namespace
}  // namespace td
