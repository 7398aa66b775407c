#pragma once
// The scene vocabulary: every tag the game gives objects or looks for, and the names of the stage
// objects it finds by name. Game code uses these constants, never the strings themselves, and a
// data file that tags an object with anything else is refused (a misspelt tag would silently
// make an enemy untargetable or a cell unusable).
#include <span>
#include <string_view>

namespace td {

namespace tags {
inline constexpr const char* Untagged = "Untagged";  // the platform's tag for objects without one
inline constexpr const char* Enemy = "Enemy";        // a living, targetable enemy
inline constexpr const char* InvisableEnemy = "InvisableEnemy";  // an enemy while it is invisible
inline constexpr const char* Dyingenemy = "Dyingenemy";          // an enemy in its death frames
inline constexpr const char* Tower = "Tower";                    // every tower piece
inline constexpr const char* YesSlot = "YesSlot";                // a free board cell
inline constexpr const char* NoSlot = "NoSlot";                  // a taken board cell
inline constexpr const char* YesDownSlot = "YesDownSlot";        // a free bench cell
inline constexpr const char* NoDownSlot = "NoDownSlot";          // a taken bench cell
inline constexpr const char* Waypoint = "Waypoint";              // a point of the path
inline constexpr const char* SpawnPoint = "SpawnPoint";          // where enemies are created
inline constexpr const char* endPoint = "endPoint";              // the base
inline constexpr const char* Fighter = "Fighter";                // a living fighter
inline constexpr const char* Dyingfighter = "Dyingfighter";      // a fighter in its death frames
inline constexpr const char* Projectile = "Projectile";          // a tower projectile
// The platform showcase scene's own.
inline constexpr const char* Ball = "Ball";
inline constexpr const char* Goal = "Goal";
}  // namespace tags

namespace names {
inline constexpr const char* ChessMergeManager = "ChessMergeManager";  // holds every merge manager
inline constexpr const char* Bonds = "Bonds";                          // the bond list
inline constexpr const char* SellSlot = "SellSlot";                    // the sell cell
inline constexpr const char* PreferbCanvas = "PreferbCanvas";          // parent of the energy bars
inline constexpr const char* propertyCanvas = "propertyCanvas";        // parent of the information panels
inline constexpr const char* WorldspaceCanvas = "WorldspaceCanvas";    // parent of the status icons
inline constexpr const char* BuffSlot = "BuffSlot";                    // the item bar
inline constexpr const char* BuffCanvas = "BuffCanvas";                // parent of worn item icons
inline constexpr const char* ShopPanel = "ShopPanel";                  // the shop panel
inline constexpr const char* BuffSelectPanel = "BuffSelectPanel";      // the item offer panel
inline constexpr const char* MageBoss = "mageBoss(Clone)";             // the haste-casting boss
inline constexpr const char* Chosestage = "Chosestage";                // the stage choice scene
inline constexpr const char* GameData = "GameData";                    // the match record's asset
inline constexpr const char* PlayerOptions = "PlayerOptions";          // the player's options asset
inline constexpr const char* Goal = "Goal";                            // the showcase's goal
}  // namespace names

// The bond entries, children of "Bonds", each named after its bond.
namespace bonds {
inline constexpr const char* Bigkiller = "Bigkiller";
inline constexpr const char* Controller = "Controller";
inline constexpr const char* Electric = "Electric";
inline constexpr const char* Fire = "Fire";
inline constexpr const char* Gun = "Gun";
inline constexpr const char* Instrument = "Instrument";
inline constexpr const char* Magic = "Magic";
inline constexpr const char* Massacre = "Massacre";
inline constexpr const char* Shoot = "Shoot";
inline constexpr const char* Sniper = "Sniper";
inline constexpr const char* SolorSystem = "SolorSystem";
inline constexpr const char* SpeedMaster = "SpeedMaster";
inline constexpr const char* Summon = "Summon";
inline constexpr const char* Timer = "Timer";
}  // namespace bonds

// Every tag above: the only ones a data file may use.
std::span<const std::string_view> KnownTags();

}  // namespace td
