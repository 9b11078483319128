#pragma once
// The level-flow singleton of the level scene: level start and enemy waves, knock-out accounting, zones
// and combos, the level end with its rewards, the result window and the rate prompt.

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "state/MatchListener.h"
#include "state/Panel.h"

namespace ef {
class Camera;
class Image;
class NavMeshBuilder;
class Sprite;
class Text;
class World;
}  // namespace ef

class Player;

class GamePlay : public ef::ComponentOf<GamePlay>, public MatchListener {
public:
    static void describe(ef::TypeBuilder<GamePlay>& t);

    // The live instance of `world`, set when the component is created; null once it is destroyed.
    static GamePlay* Instance(const ef::World& world);

    std::vector<ef::Ref<ef::Entity>> PlayerPosition;  // per environment: round-0 start pose of the player
    ef::PrefabPtr _enemy;                             // the ordinary enemy template
    ef::PrefabPtr _bigenemy;                          // the big enemy template
    std::vector<ef::Ref<ef::Entity>> SpawnPoint;    // 2E: round 0 spawn group of environment E; 2E+1: round 1
    std::vector<ef::Ref<ef::Entity>> listEnemy;     // the live enemies of the current wave
    std::vector<ef::Ref<ef::Entity>> CoinsGroup;    // RoundNumber + 2E: coins revealed when the zone clears
    int LevelNumber = 0;                            // zero-based level number
    int RoundNumber = 0;                            // 0 or 1
    int EnvironmentNumber = 0;                      // 0..44 after the wrap
    std::vector<ef::Ref<ef::Entity>> Environments;  // per environment: its scenery
    std::vector<int> EnvironmentEnemySkins;         // per environment: the skin its enemies wear (0..4)
    std::vector<ef::Ref<ef::Entity>>
        Panels;               // 0 in-play, 1 result, 2 failed, 3 skin unlock, 4 rate, 5 tool unlock
    int ZoneTotalPlayer = 0;  // enemies spawned in this level so far
    int ZoneDeadPlayer = 0;   // enemies counted as knocked out
    ef::Ref<ef::Entity> ZoneClearedImg;                     // banner shown for 1.5 s when a zone is cleared
    std::vector<ef::Ref<ef::Text>> PlayerLevelIndicator;    // the three level numbers of the progress segment
    std::vector<ef::Ref<ef::Text>> Txt_LevelIndicator;      // every label shows the level title
    ef::Ref<ef::Image> ProgressBg;                          // progress bar of the three-level segment
    std::vector<ef::Ref<ef::Image>> LevelRounds;            // one marker per finished level of the segment
    std::shared_ptr<ef::Sprite> LevelRoundSprite;           // sprite of a finished segment marker
    std::vector<ef::Ref<ef::Entity>> PlayerLastPosition;    // per environment: player pose on completion
    std::vector<ef::Ref<ef::Entity>> ConfeetinEffect;       // per environment: celebration effect
    std::vector<ef::Ref<ef::Entity>> PlayerLastCampositon;  // per environment: camera pose on completion
    ef::Ref<ef::Text> Txt_Perentage;                        // completion percentage
    std::vector<ef::Ref<ef::Image>> RatingStar;             // the three result stars
    ef::Ref<ef::NavMeshBuilder> _localnavmesh;  // enabled at level start to build the arena's mesh
    int LevelCoins = 0;                         // coins collected in this level
    int TotalCoins = 0;                         // coin balance
    ef::PrefabPtr ZombiePieces;                 // debris of an ordinary enemy
    ef::PrefabPtr bigZombiePieces;              // debris of a big enemy
    ef::Ref<ef::Text> Txt_TotalCoins;           // coin balance in the result window
    int MaterialNumber = 0;                     // highest unlocked player skin
    ef::Ref<ef::Entity> UnlockedTool;           // display of a newly unlocked tool
    ef::Ref<ef::Entity> UnlockedPlayer;         // display of a newly unlocked skin
    ef::Ref<ef::Entity> OutColllider;           // no operation reads it
    ef::Ref<ef::Entity> player;                 // the player character (tag "MainPlayer")
    ef::Ref<Player> playerScript;               // the player's controller
    ef::Ref<ef::Camera> _cam;                   // the play camera, with the follow camera
    int Combos = 0;                             // knock-outs in the running combo window
    bool isComboTimeRunniing = false;           // a combo window is running
    ef::Ref<ef::Entity> IncentiveText;          // combo praise: children 0..3 per praise level

    int highScore() const;
    void setHighScore(int value);

    // Panel `panel` of Panels; null when the scene gave none there.
    ef::Entity* panelAt(Panel panel) const;
    // Shows or hides panel `panel` (nothing when the scene gave none there).
    void setPanel(Panel panel, bool active) const;

    // Joins its world's match; the level start, before the first frame.
    void onCreate() override;
    void onStart() override;
    // Leaves its world's match.
    void onDestroy() override;

    // Replaces the live wave with one spawned at spawn group `tmp`; round 1 passes iszoneClear.
    void GenerateEnemyy(int tmp, bool iszoneClear);

    // Knock-outs and zones.
    void onZoneCleared() override;  // ZoneClearedMsg
    void ZoneClearedMsg();
    ef::Routine Setoff();
    void Combotimer();
    ef::Routine Go();

    // Level end.
    void LevelFailed();
    void LevelCompleted();
    ef::Routine Lvlcomp(float rating, float per);
    void ClaimButton();
    void ClaimTool();
    void NextLevel();
    void RestartLevel();
    void MainMenu();

    // Result window and rate prompt.
    void RatingWindow();
    void CloseRatingWindow();
    void RatingApp1(int i);

    // The skin material number of enemies spawned in environment `environment`: its entry of
    // EnvironmentEnemySkins; the last environment's successor (the wrap of the cycle) wears the first's,
    // and any other number skin 0.
    int enemyMaterialFor(int environment) const;

    float ratingEarned() const { return rating; }
    float percentage() const { return per; }

private:
    // Level start: shows the chosen environment and builds its navigation mesh.
    void showEnvironment();
    // Level start: the level titles, the progress segment and its markers and numbers.
    void showLevelIndicators();
    // The three numbers of the progress segment that holds zero-based level `level`.
    static std::array<int, 3> segmentNumbers(int level);

    float rating = 0.0f;  // stars earned, per * 3 / 100
    float per = 0.0f;     // completion percentage
};
