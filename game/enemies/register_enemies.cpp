// Registers this folder's behaviours under the names the data files use.
#include "game/enemies/register_enemies.h"

#include "engine/core/components.h"
#include "game/enemies/AuraSkills.h"
#include "game/enemies/CastSkills.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/FighterRecord.h"
#include "game/enemies/MagicProj.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/ScreenSpaceHealthBar.h"
#include "game/enemies/TowerTarget.h"
#include "game/enemies/UnitEffect.h"
#include "game/enemies/WavePreview.h"

namespace td {
// Each call ties a C++ type to a string that repeats its class name letter for letter, odd
// capitals included, as in "Invisibleskill" or "whiteSkill". The string stands apart from the
// type, so renaming a class in code leaves the registered name as it was, while editing the string
// changes what a lookup by name must ask for. Four types go through RegisterBase instead of
// Register; one of them, FighterRecord, is the class FighterDefault derives from and names as
// parent in its field table.
void RegisterEnemyComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<EnemyDefault>("EnemyDefault");
  r.Register<Enemy>("Enemy");
  r.Register<ScreenSpaceHealthBar>("ScreenSpaceHealthBar");
  r.Register<PathFollower>("PathFollower");
  r.RegisterBase<FighterRecord>("FighterRecord");
  r.RegisterBase<TowerTarget>("TowerTarget");
  r.Register<MagicProj>("MagicProj");
  r.Register<SkillProj>("SkillProj");
  r.RegisterBase<AuraSkill>("AuraSkill");
  r.Register<DefSkill>("DefSkill");
  r.Register<CureSkill>("CureSkill");
  r.Register<Invisibleskill>("Invisibleskill");
  r.Register<AttractSkill>("AttractSkill");
  r.Register<whiteSkill>("whiteSkill");
  r.RegisterBase<UnitEffect>("UnitEffect");
  r.Register<IceProj>("IceProj");
  r.Register<cutTowerspeed>("cutTowerspeed");
  r.Register<bonesproj>("bonesproj");
  r.Register<bossskill>("bossskill");
  r.Register<BanTower>("BanTower");
  r.Register<AddSpeedSkill>("AddSpeedSkill");
  r.Register<enemyspeedadd>("enemyspeedadd");
  r.Register<BossBoomProj>("BossBoomProj");
  r.Register<creatboom>("creatboom");
  // The coming wave shown while the player prepares.
  r.Register<WavePreview>("WavePreview");
}
}  // namespace td
