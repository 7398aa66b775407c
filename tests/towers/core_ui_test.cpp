// The tower's own interface: the information panel, the energy bar and the range circle.
#include <nlohmann/json.hpp>

#include <string>

#include "engine/ui/ui.h"
#include "game/board/TowerDragHandler.h"
#include "game/towers/core/SkillBar.h"
#include "game/towers/core/TowerRangeIndicator.h"
#include "game/towers/core/property.h"
#include "tests/towers/core_fixture.h"

namespace td::testing_core {
namespace {

// Shared setup for the interface tests: two named canvases to receive the tower's panel and bar,
// and the detached templates they are cloned from. The templates stay in the fixture's list, so
// the raw pointers kept here remain valid for the whole test.
struct UiTest : CoreFixture {
  Object* propertyCanvas = nullptr;
  Object* preferbCanvas = nullptr;
  Object* panelTemplate = nullptr;
  Object* barTemplate = nullptr;

  UiTest() {
    propertyCanvas = scene().CreateObject("propertyCanvas");
    propertyCanvas->AddComponent<Canvas>();
    preferbCanvas = scene().CreateObject("PreferbCanvas");
    preferbCanvas->AddComponent<Canvas>();

    templates.push_back(Object::CreateDetached("Panel"));
    panelTemplate = templates.back().get();
    panelTemplate->AddComponent<property>();
    // Nine labels, one for each line that property::Lines returns; the panel collects them into
    // propertyText when it is created.
    for (int i = 0; i < 9; ++i) {
      auto label = Object::CreateDetached("Label");
      label->AddComponent<Text>();
      label->SetParent(panelTemplate);
      templates.push_back(std::move(label));
    }

    templates.push_back(Object::CreateDetached("Bar"));
    barTemplate = templates.back().get();
    barTemplate->AddComponent<SkillBar>();
    auto slider = Object::CreateDetached("Slider");
    auto* s = slider->AddComponent<Slider>();
    auto fill = Object::CreateDetached("Fill");
    s->fillRect = fill->AddComponent<RectTransform>();
    fill->AddComponent<Image>();
    fill->SetParent(slider.get());
    slider->SetParent(barTemplate);
    // The two moves come last because fill and slider are empty afterwards, while the lines above
    // still use them to wire fillRect and the parents.
    templates.push_back(std::move(fill));
    templates.push_back(std::move(slider));
  }

  // The prefabs are set after MakeTower but before the caller's first Step, because the tower
  // creates its panel and bar from them when it starts. A test must step the engine before it
  // reads propertyUI or levleUI.
  TowerDefault* MakeUiTower(Vec3 at) {
    auto* d = MakeTower(at)->GetComponent<TowerDefault>();
    d->propertyUIPrefab = panelTemplate;
    d->levelUIPrefab = barTemplate;
    return d;
  }
};

// Works on a bare record with no object or frame, so only the formatting is tested. Damage is
// rounded with halves going up (12.5 gives 13, where half-to-even would give 12), while the round
// total is cut off (99.9 gives 99).
TEST_F(UiTest, PanelLinesFollowTheRecord) {
  TowerDefault d;
  d.damage = 12.5f;
  d.magic = 0.4f;
  d.attackSpeed = 1.78f;
  d.CritRate = 130;
  d.CritDamageRate = 150;
  d.attackRange = 4;
  d.TotaldamageShow = 99.9f;
  d.CD = 3;
  d.MAXCD = 6;
  d.GunMAXCD = 8;
  d.skilleffect = "造成伤害";
  std::vector<std::string> expected = {"攻击力: 13",  "法术强度: 0",   "攻速: 1.78",     "暴击率: 130%", "暴击伤害: 150%",
                                       "范围: 4.0",   "回合总伤害: 99", "能量: 3/6", "技能: 造成伤害"};
  EXPECT_EQ(property::Lines(d), expected);

  // Either flag changes the label from energy to bullets, but isAutoGun alone picks the maximum: 8
  // from GunMAXCD when it is set, otherwise 6 from MAXCD.
  struct EnergyCase {
    bool isGun, isAutoGun;
    const char* line;
  } cases[] = {{false, false, "能量: 3/6"}, {true, false, "子弹: 3/6"}, {true, true, "子弹: 3/8"}, {false, true, "子弹: 3/8"}};
  for (const auto& c : cases) {
    d.isGun = c.isGun;
    d.isAutoGun = c.isAutoGun;
    EXPECT_EQ(property::Lines(d)[7], c.line) << c.isGun << c.isAutoGun;
  }
  // A whole number keeps its two decimals, so the line does not change its form as the speed
  // changes.
  d.attackSpeed = 1;
  EXPECT_EQ(property::Lines(d)[2], "攻速: 1.00");
}

TEST_F(UiTest, TowerStartCreatesItsHiddenPanelAndBar) {
  TowerDefault* d = MakeUiTower(Vec3{0, 0});
  // Set before the first step, since the bar receives its Autoskill value from the record when the
  // tower starts.
  d->isAutoskill = true;
  engine.Step();
  ASSERT_TRUE(d->propertyUI);
  ASSERT_TRUE(d->levleUI);
  EXPECT_EQ(d->propertyUI->parent(), propertyCanvas);
  EXPECT_EQ(d->levleUI->parent(), preferbCanvas);
  EXPECT_FALSE(d->propertyUI->activeSelf());
  auto* panel = d->propertyUI->GetComponent<property>();
  EXPECT_EQ(panel->towerDefault.get(), d);
  EXPECT_EQ(panel->propertyText.size(), 9u);
  auto* bar = d->levleUI->GetComponent<SkillBar>();
  EXPECT_EQ(bar->Default.get(), d);
  EXPECT_TRUE(bar->Autoskill);

  // The references are copied out first because the record goes away with its tower. They turn
  // false once their objects are destroyed, which shows that the tower takes its panel and bar
  // with it.
  Ref<Object> panelObj = d->propertyUI, barObj = d->levleUI;
  engine.Destroy(&d->object());
  engine.Step();
  EXPECT_FALSE(panelObj);
  EXPECT_FALSE(barObj);
}

// A record may hold references that are still null, here mainCamera, and dumping its fields must
// still give a JSON object for every behaviour on the three objects.
TEST_F(UiTest, EveryPieceDumpsInAStageWithoutItsOwnCamera) {
  TowerDefault* d = MakeUiTower(Vec3{0, 0});
  Frames(2);
  for (Object* o : {&d->object(), d->propertyUI.get(), d->levleUI.get()})
    for (const auto& b : o->behaviours()) {
      Json out;
      DumpRecord(b->Fields(), b->FieldSelf(), out);
      EXPECT_TRUE(out.is_object()) << b->TypeName();
    }
  EXPECT_FALSE(d->mainCamera);
}

TEST_F(UiTest, TapOnTowerTogglesThePanelAndATouchElsewhereClosesIt) {
  TowerDefault* d = MakeUiTower(Vec3{0, 0});
  engine.Step();
  Object* panel = d->propertyUI.get();
  auto* labels = panel->GetComponent<property>();

  TapAt(Vec3{0, 0});
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(labels->propertyText[0]->text, "攻击力: 10");
  // The bonus reaches damage only at the next half-second recompute, so the test waits 30 frames
  // before it expects 10 + 5 = 15 on the label.
  d->AddBuffdamage = 5;
  Frames(30);  // an open panel is refreshed every frame
  EXPECT_EQ(labels->propertyText[0]->text, "攻击力: 15");

  TapAt(Vec3{5, 3});
  EXPECT_FALSE(panel->activeSelf());
  TapAt(Vec3{0, 0});
  EXPECT_TRUE(panel->activeSelf());
  // A touch closes an open panel and a tap on the tower toggles it. If both acted on this one tap,
  // the panel would close and open again, so it must end up hidden.
  TapAt(Vec3{0, 0});
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UiTest, EnergyBarColourAndMaximum) {
  TowerDefault* d = MakeUiTower(Vec3{0, 0});
  d->MAXCD = 4;
  d->GunMaxCDAdd = 2;
  engine.Step();
  auto* bar = d->levleUI->GetComponent<SkillBar>();
  Image* fill = bar->fillImage.get();
  ASSERT_NE(fill, nullptr);

  // The step before the table lets the recompute set GunMAXCD to 4 + 2 = 6. The same energy of 4
  // is therefore full against MAXCD but still charging against the magazine.
  struct Case {
    int cd;
    bool autoskill, autoGun;
    int max;
    Color colour;
  } cases[] = {
      {2, false, false, 4, SkillBar::kCharging},
      {4, false, false, 4, SkillBar::kReady},     // a manual skill waits for the tap
      {4, true, false, 4, SkillBar::kCharging},   // an automatic one does not
      {4, false, true, 6, SkillBar::kCharging},   // guns count against the full magazine
      {6, false, true, 6, SkillBar::kReady},
  };
  for (const Case& c : cases) {
    d->CD = c.cd;
    // Set on the bar itself, because it got its own copy when the tower started.
    bar->Autoskill = c.autoskill;
    d->isAutoGun = c.autoGun;
    engine.Step();
    EXPECT_EQ(bar->tempMaxCd, c.max);
    EXPECT_FLOAT_EQ(bar->Skillbar->maxValue, static_cast<float>(c.max));
    EXPECT_FLOAT_EQ(bar->Skillbar->value, static_cast<float>(c.cd));
    EXPECT_EQ(fill->color, c.colour) << c.cd << c.autoskill << c.autoGun;
  }
}

TEST_F(UiTest, EnergyBarFollowsTheTowerOnlyBrieflyAfterStart) {
  TowerDefault* d = MakeUiTower(Vec3{1, 1});
  auto* drag = d->object().AddComponent<TowerDragHandler>();
  Frames(2);  // the bar starts on the frame after the tower
  Object* bar = d->levleUI.get();
  // The bar sits half a unit left of and below the tower, so a tower at (1, 1) puts it at the
  // screen point of (0.5, 0.5).
  Vec3 expected = Camera::main()->WorldToScreenPoint(Vec3{0.5f, 0.5f, 0});
  EXPECT_NEAR(bar->position().x, expected.x, 1e-3);
  EXPECT_NEAR(bar->position().y, expected.y, 1e-3);
  // Long enough for the short following period after the start to run out; a move made earlier
  // would still carry the bar along.
  Frames(40);
  d->object().SetPosition(Vec3{3, 3});
  engine.Step();
  EXPECT_NEAR(bar->position().x, expected.x, 1e-3);  // a tower standing still does not move its bar
  // Being dragged makes the bar follow again at the same offset: (3, 3) gives (2.5, 2.5).
  drag->istouching = true;
  engine.Step();
  Vec3 carried = Camera::main()->WorldToScreenPoint(Vec3{2.5f, 2.5f, 0});
  EXPECT_NEAR(bar->position().x, carried.x, 1e-3);
  EXPECT_NEAR(bar->position().y, carried.y, 1e-3);
}

struct RangeTest : UiTest {
  Object* circle = nullptr;
  TowerRangeIndicator* indicator = nullptr;
  TowerDefault* record = nullptr;

  void Build(float range) {
    scene().BeginBatch();  // the indicator fits its circle when the tower is created
    circle = scene().CreateObject("Range");
    auto* t = MakeTower(Vec3{0, 0}, range);
    record = t->GetComponent<TowerDefault>();
    indicator = t->object().AddComponent<TowerRangeIndicator>();
    // Must be set before EndBatch, or the indicator would have no circle to fit when the tower is
    // created.
    indicator->rangeSprite = circle;
    scene().EndBatch();
    engine.Step();
  }
};

TEST_F(RangeTest, CircleMatchesTheRangeAndTogglesWithTouches) {
  Build(4);
  // The scale is 1.75 times the range: 4 gives 7.
  EXPECT_FLOAT_EQ(circle->localScale.x, 7);
  EXPECT_FLOAT_EQ(circle->localScale.y, 7);
  EXPECT_FALSE(circle->activeSelf());
  TapAt(Vec3{0, 0});
  EXPECT_TRUE(circle->activeSelf());
  TapAt(Vec3{0, 0});  // the next touch hides it, on the tower too
  EXPECT_FALSE(circle->activeSelf());
  TapAt(Vec3{0, 0});
  TapAt(Vec3{6, 2});
  EXPECT_FALSE(circle->activeSelf());
}

TEST_F(RangeTest, OpenShopPanelOrReadySkillKeepsTheCircleHidden) {
  Build(4);
  // A new object is active, so the shop counts as open until SetActive(false) below.
  Object* shop = scene().CreateObject("ShopPanel");
  indicator->Panel = shop;
  TapAt(Vec3{0, 0});
  EXPECT_FALSE(circle->activeSelf());
  shop->SetActive(false);
  record->SkillReady = true;  // that tap is for the skill
  TapAt(Vec3{0, 0});
  EXPECT_FALSE(circle->activeSelf());
  // With both obstacles gone the same tap opens the circle, which proves that the earlier taps did
  // reach the tower.
  record->SkillReady = false;
  TapAt(Vec3{0, 0});
  EXPECT_TRUE(circle->activeSelf());
}

// The shop panel is found when the tower starts even if it is hidden then, so opening it later
// still keeps the circle away.
TEST_F(RangeTest, AShopPanelHiddenWhenTheTowerStartsStillCoversTheBoardWhenOpened) {
  // Created before Build so that it already exists, though hidden, when the indicator looks for
  // it.
  Object* shop = scene().CreateObject("ShopPanel");
  shop->SetActive(false);
  Build(4);
  EXPECT_EQ(indicator->Panel.get(), shop);
  shop->SetActive(true);
  TapAt(Vec3{0, 0});
  EXPECT_FALSE(circle->activeSelf());
  shop->SetActive(false);
  TapAt(Vec3{0, 0});
  EXPECT_TRUE(circle->activeSelf());
}

}  // namespace
}  // namespace td::testing_core

namespace td::testing_core {
namespace {

// A tower with a skill button: pressing the button does not close the range circle.
struct SkillRangeTest : UiTest {
  Object* circle = nullptr;
  SkillButton* skill = nullptr;

  void Build() {
    Object* canvas = scene().CreateObject("ButtonCanvas");
    canvas->AddComponent<Canvas>();
    Object* b = scene().CreateObject("SkillButton", canvas);
    // 400 canvas units for 5 world units makes 80 to one, which is why the test taps the button at
    // (5, 0).
    b->AddComponent<RectTransform>()->anchoredPosition = Vec2{400, 0};  // 5 units right of the tower
    b->AddComponent<Button>();
    skill = b->AddComponent<SkillButton>();

    scene().BeginBatch();
    circle = scene().CreateObject("Range");
    auto* t = MakeTower(Vec3{0, 0}, 2);
    auto* indicator = t->object().AddComponent<TowerSkillRangeIndicator>();
    indicator->rangeSprite = circle;
    // Through this link the indicator can tell a press on its own button from a touch elsewhere.
    indicator->buttonsown = skill;
    scene().EndBatch();
    engine.Step();
  }
};

TEST_F(SkillRangeTest, PressingTheSkillButtonKeepsTheCircle) {
  Build();
  EXPECT_FLOAT_EQ(circle->localScale.x, 3.5f);
  EXPECT_FALSE(circle->activeSelf());
  TapAt(Vec3{0, 0});
  ASSERT_TRUE(circle->activeSelf());
  TapAt(Vec3{5, 0});  // on the button
  EXPECT_TRUE(circle->activeSelf());
  EXPECT_FALSE(skill->ispoint);  // released again
  // As far from the tower as the button but on the other side, so the button, not the distance, is
  // what kept the circle open.
  TapAt(Vec3{-5, 0});
  EXPECT_FALSE(circle->activeSelf());
}

}  // namespace
}  // namespace td::testing_core
