// The bond description panel: thresholds, member kinds lit while on the board, the level's effect.
#include "game/bonds/BondPanel.h"
#include "game/match/PlayerOptions.h"
#include "tests/bonds/bond_fixture.h"

namespace td {
namespace {

struct BondPanelTest : BondFixture {
  PlayerOptions& options = *engine.assets().Get<PlayerOptions>("PlayerOptions");
  Object* panel = nullptr;
  BondPanelEntry* entry = nullptr;
  const Color lit{1, 1, 0, 1}, dim{0.5f, 0.5f, 0.5f, 1};

  // A panel with the Shoot bond's row; its member labels hold the kinds' names.
  void BuildPanel() {
    AddBond("Shoot", {2, 3, 4});
    panel = engine.scene().CreateObject("BondPanel", canvas);
    panel->AddComponent<BondPanel>()->options = &options;
    Object* row = engine.scene().CreateObject("Shoot", panel);
    entry = row->AddComponent<BondPanelEntry>();
    entry->bondName = "Shoot";
    entry->title = "射手";
    entry->memberKinds = {"Rifle", "Deagle", "Shotgun"};
    for (const char* name : {"步枪", "沙鹰", "霰弹枪"}) {
      Text* t = engine.scene().CreateObject("Member", row)->AddComponent<Text>();
      t->text = name;
      entry->memberTexts.push_back(t);
    }
    entry->levelEffects = {"伤害×2", "伤害×3", "伤害×4.3"};
    entry->headText = engine.scene().CreateObject("Head", row)->AddComponent<Text>();
    entry->effectText = engine.scene().CreateObject("Effect", row)->AddComponent<Text>();
    entry->litColor = lit;
    entry->dimColor = dim;
  }
  std::vector<bool> Lit() const {
    std::vector<bool> out;
    for (const Ref<Text>& t : entry->memberTexts) out.push_back(t->color == lit);
    return out;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Ref<Text>& t : entry->memberTexts) out.push_back(t->text);
    return out;
  }
};

TEST_F(BondPanelTest, MembersOnTheBoardAreLitAndTheEffectFollowsTheLevel) {
  BuildPanel();
  TowerDefault* rifle = AddTower("Rifle", {"Gun", "Shoot"});
  TowerDefault* deagle = AddTower("Deagle", {"Gun", "Shoot", "Sniper"}, /*onBench=*/true);
  Frames(2);
  EXPECT_EQ(entry->headText->text, "射手 2/3/4");
  // A bench piece does not count toward the bond, so it is not lit.
  EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(entry->effectText->text, "未激活（2种：伤害×2）");

  deagle->isDown = false;  // placed on the board
  allbond->CanCheck = true;
  Frames(3);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(entry->effectText->text, "1级：伤害×2");

  engine.Destroy(&rifle->object());  // sold: gone at the end of the frame, then recounted
  Frames(1);
  allbond->CanCheck = true;
  Frames(3);
  EXPECT_EQ(Lit(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(entry->effectText->text, "未激活（2种：伤害×2）");
}

TEST_F(BondPanelTest, MarksPutAFilledOrHollowDotBeforeEachMemberWhileTheFlagIsOn) {
  BuildPanel();
  AddTower("Shotgun", {"Gun", "Shoot"});
  Frames(2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"步枪", "沙鹰", "霰弹枪"}));
  options.colourBlindMarks = true;
  Frames(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"○步枪", "○沙鹰", "●霰弹枪"}));
  options.colourBlindMarks = false;
  Frames(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"步枪", "沙鹰", "霰弹枪"}));
}

}  // namespace
}  // namespace td
