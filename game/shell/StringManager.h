#pragma once
// The game's fixed names: scenes, save files, analytics events and configuration keys, and
// the maker of account identifiers.
#include <ctime>
#include <string>

namespace Tovric {

class StringManager {
public:
    // Scenes
    static inline const std::string mLoadGameScene = "LoadGame";
    static inline const std::string mMainUIScene = "MainUI";
    static inline const std::string mLoadBattleScene = "LoadBattle";
    // BattleTable appends the scene number without padding, so scene 7 is "Stage_7" and scene 12
    // is "Stage_12"; scene names must match exactly.
    static inline const std::string mBattleScenePrefix = "Stage_";
    static inline const std::string mBattleGoldScenePrefix = "Gold_";
    static inline const std::string mInBattleUI = "InBattleUI";

    // Paths and save files
    static inline const std::string mBattleFieldPath = "AssetBundles/Battle_Scenes/";
    static inline const std::string mSavePath = "AssetBundles/Save";
    static inline const std::string mAccountFile = "AccountJson.txt";
    static inline const std::string mChestFile = "Chests.txt";
    static inline const std::string mBattleFile = "Battle.txt";
    static inline const std::string mMoneyFile = "Money.txt";
    static inline const std::string mSettingFile = "Settings.txt";
    static inline const std::string mGuideFile = "Guide.txt";
    static inline const std::string mWeaponFile = "Weapon.txt";
    static inline const std::string mTrainsFile = "Trains.txt";
    static inline const std::string mDataFileSuffix = ".txt";

    // Analytics events
    static inline const std::string mGameStart = "game_start";
    static inline const std::string mGameQuit = "game_over";
    static inline const std::string mClickLookVideo = "video_play_click";
    static inline const std::string mResurrectVideoPlaySuccess = "resurrect_video_play_success";
    static inline const std::string mGoldMultiRewardVideoPlaySuccess = "gold_reward_video_play_success";
    // A draw in the store, and any train that becomes the player's (drawn, built from pieces or
    // found in the chest): each with the train and the gold left.
    static inline const std::string mStoreDraw = "store_draw";
    static inline const std::string mTrainUnlock = "train_unlock";
    // The "{0}" is plain text in this constant; whoever sends the event must put the value in its
    // place first.
    static inline const std::string mLevelStartTemplate = "level_{0}_start";
    static inline const std::string mLevelFinishTemplate = "level_{0}_finish";
    static inline const std::string mLevelRestartTemplate = "level_{0}_restart";

    // Keys of the common configuration table
    static inline const std::string CollectTreeIncreaseCarriage = "collect_tree_increase_carriage";
    static inline const std::string RewardStageCollectIncreaseCarriage = "reward_stage_collect_increase_carriage";
    static inline const std::string GoldStageProbability = "gold_stage_probability";
    static inline const std::string GuideAnimation = "guide_animation";
    static inline const std::string AdvertisementTrainButton = "advertisement_train_button";
    static inline const std::string GoldTrainButton = "gold_train_button";
    static inline const std::string StageAdvertisement = "stage_advertisement";
    static inline const std::string ResurrectionPageRules = "resurrection_page_rules";
    static inline const std::string StoreDrawPrice = "store_draw_price";
    static inline const std::string StorePiecesPerTrain = "store_pieces_per_train";

    // Local date and time as "yyyyMMddHHmmss".
    static std::string GetDateString();
    // std::tm counts months from 0 and years from 1900, so a caller filling one by hand has to
    // follow that.
    static std::string GetDateString(const std::tm& local);
    // `length` characters drawn uniformly from digits, lower-case and upper-case letters.
    static std::string GetRndomString(int length);
    // GetDateString() followed by GetRndomString(16): 30 characters.
    static std::string GetAccountID();
};

}  // namespace Tovric
