#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/callback.h"
#include "framework/singleton.h"

/// The fixed ids. Automatic ones count up from beyond `TIMER_MAX`.
enum class TimerID {
    TIMER_NONE,
    test,
    testAddenemy,
    TopicCountdown,
    TeamWait,
    MusicEff,
    Heartbeat,
    Invite,
    InSearch,
    InquireFriends,
    MatchDown,
    Detectingmissedquestions,
    AppPause,
    AppFocus,
    ModelMove,
    UpdateBattleRank,
    UpdateFightTips,
    SceneSkill2,
    UseActive,
    hpDown,
    skinDown,
    smearDown,
    rankDown,
    rebirthDown,
    CheckNet,
    MaskDown,
    ShopTip,
    LevelLoad,
    Conf1,
    Conf2,
    Conf3,
    TIMER_MAX,
};

/// Times are milliseconds of the `Clock`.
struct LogicTimer {
    TimerID EventID = TimerID::TIMER_NONE;
    std::int64_t Elapse = 1000;
    /// When it was made or last fired.
    std::int64_t BeginTime = 0;
    Callback Handler;
    /// False once killed.
    bool Valid = true;
    int Pos = 0;
};

/// Every countdown and delay. A timer fires in the first frame after its period has fully passed, at most once a
/// frame, on the main thread; what its handler throws is swallowed. Any thread may set and kill timers. Nothing
/// kills them at a scene change.
class TimerManager : public BaseClass<TimerManager> {
public:
    using Record = std::shared_ptr<LogicTimer>;

    void Init() {}
    void Update();

    /// Repeating. Nothing happens while that id is running: kill it first to restart it.
    void SetTimer(TimerID id, std::int64_t ms, Callback handler);
    /// Repeating, under an automatic id.
    Record SetTimer(std::int64_t ms, Callback handler);
    Record SetOnceTimer(std::int64_t ms, Callback action);

    void KillTimer(TimerID id);
    void KillCurTimer();
    void Reset();

    /// Each gives the running timer of that id, or null.
    Record GetTimer(TimerID id) const;
    Record ModifyTimerElapse(TimerID id, std::int64_t ms);
    Record ResetBeginTime(TimerID id);

    /// Killed timers count until the next update.
    int GetCount() const;
    /// The timer whose handler is running, or null.
    Record CurTimer() const;

private:
    Record Append(TimerID id, std::int64_t ms, Callback handler);

    mutable std::recursive_mutex mutex;  // Never held while a handler runs.
    std::vector<Record> mListTimer;
    Record mCurTimer;
    int mTimerID = int(TimerID::TIMER_MAX);
};
