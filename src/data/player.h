#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/records/replies.h"
#include "engine/core/callback.h"
#include "engine/core/ref.h"

class PlayerEntity;
struct FBUserInfo;

enum class PlayerState { idle, randommatch, mathBattle, friendsMatch, friendsBattle, Settlement, Test };

/// The game's copy of the signed-in account, and its calls to the game server. The one that lives for the process is
/// `LocalPlayer()`. Main thread only.
///
/// A call returns at once. Its `action` runs only after success, one pass of the event bus after the reply's changes.
/// A call that gets no readable reply is lost without a sign, unless it takes a `failed` or is a login. After a call
/// that spends or grants gold or stamina, such a reply makes the game ask for the account again, since the server may
/// have done what was asked all the same.
class Player {
public:
    static constexpr int kDefaultSkin = 6;
    static constexpr int kDefaultSmear = 6;
    /// What `UpdateGold` asks for.
    static constexpr int kGoldGrant = 5000;
    static constexpr int kSecondsPerHp = 1800;

    /// Takes over an account record and pushes `AttributeChange`. A guest is named after the id.
    void UpdatePlayerInfo(PlayerInfoReceiveData data);
    /// What a player who has no name of their own is called, in the player's language.
    static std::string GuestName(int id);
    void UpdateData(const FBUserInfo& info);
    void SetRobot(int id, std::string name, std::string icon, int score);
    /// Spawns the character for the equipped skin in place of the last one. `CurrentEntity` stays empty when it fails.
    void CreateEntity();

    /// Tries again every three seconds for as long as the server refuses, or answers with what cannot be taken as an
    /// account; `refused` hears of each refusal, and of nothing else. A new login takes the place of the tries of an
    /// earlier one.
    void Login(Callback action, int thirdType, Callback refused = nullptr);
    /// Gives up the login under way: it tries no more, and an answer that comes for it later changes nothing.
    void EndLogin();
    void InquirePlayerInfo(Callback action = nullptr);
    void InquirePlayerInfoByID(int uid, Callback action = nullptr);
    void InquireLevelInfo(Callback action = nullptr);
    void InquireRanksInfo(Callback action = nullptr);
    void InquireRewardsInfo(Callback action = nullptr);
    /// Levels, ranks and rewards: `action` runs once for each that succeeds.
    void Inquire(Callback action = nullptr);

    // These take over the account record of their reply.
    void UpdatePlayerName(std::string name, Callback action = nullptr);
    /// Sends the picture alone.
    void UpdatePlayerIcon(std::string icon, int hp, int currentEntityID, Callback action = nullptr);
    /// Spends `hp` stamina.
    void UpdatePlayerHp(int hp, Callback action = nullptr);
    void UpdatePlayerSkin(int currentEntityID, Callback action = nullptr);
    void UpdatePlayerSmear(int currentSmearID, Callback action = nullptr);
    void UpdateGold(Callback action = nullptr);

    // These change nothing here: inquire afterwards.
    void BuySkin(int skinid, int gettype, int money, Callback action = nullptr);
    void BuySmear(int smearId, int gettype, int money, Callback action = nullptr);
    /// `failed` runs when the server refuses, or when no readable reply comes.
    void GoldResurrection(int gold, Callback action = nullptr, Callback failed = nullptr);
    void StarRewards(int rewardId, int condition, int type, int count, Callback action = nullptr);
    void Settle(int stars, int level, std::string condition, std::string times, Callback action = nullptr);
    void AdUpdateHp(Callback action = nullptr);

    // Telemetry. Its `action` is never run. These are always sent:
    void WriteLevelStart(int level, std::string fightid, std::string type, Callback action = nullptr);
    void WriteLevelEnd(int level, std::string fightid, int resurrection, std::string use_time, int result,
                       std::string type, Callback action = nullptr);
    void WriteAdvBtn(std::string type, std::string area, Callback action = nullptr);
    // And these only when the server wants reports:
    void WriteHome(std::string clickArea, Callback action = nullptr);
    void WriteActive(std::string status, float loadtime, Callback action = nullptr);
    void WriteLevelLoad(int level, float loadtime, Callback action = nullptr);
    void WriteAdv(std::string area, std::string adv_status, std::optional<std::string> Message = std::nullopt,
                  Callback action = nullptr);

    int Uid = 0;
    std::string Name;
    std::string Third_Id;  ///< Empty for a guest.
    int Status = 0;
    int CurrentEntityID = kDefaultSkin;
    int CurrentSmearID = kDefaultSmear;
    int Total_Stars = 0;
    int Total_Gold = 0;
    int Total_Skins = 0;
    int Gold = 0;
    int Stars = 0;
    int Hp = 10;        ///< Stamina.
    int Hp_Time = 0;    ///< Seconds until the next point of it.
    int Max_Level = 0;  ///< The highest level played, won or lost.
    int Current_Level = 0;
    std::string Icon;  ///< The address of the picture.
    std::string Deviceid;
    int Is_Register = 0;
    int Level_History_Rank = 0;
    bool IsSelf = false;
    PlayerState CurrentState = PlayerState::idle;
    Ref<PlayerEntity> CurrentEntity;

    // The chances of the optional offers when `SystemConfig` has no rows.
    static constexpr float BtnHpNum = 0.3f;
    static constexpr float SkinFreeNum = 0.3f;
    static constexpr float RebrithNum = 1;
    static constexpr float HelpNum = 1;
    static constexpr float AdvNum = 1;
    static constexpr float GradeNum = 1;

    // Each is empty until the first reply that carries it.
    std::vector<LevelInfoReceiveData> levelInfo;
    std::vector<SkinReceiveData> characterList;
    std::vector<SmearReceiveData> smearsList;
    std::vector<RewardsReceiveInfo> starRewardsList;
    RankReceiveInfo rankinfo;

    bool isRobot = false;

private:
    /// Counts the logins and their ends, so that only the latest one, while it lasts, tries again or is taken.
    int loginRound = 0;
};
