// Player's reports and the crash report. Each is sent once; its reply is only logged, on the transport's thread.

#include "data/records/telemetry.h"

#include "data/crash_report.h"
#include "data/http/http.h"
#include "data/http/http_const.h"
#include "data/http/read_reply.h"
#include "data/player.h"
#include "data/update_manager.h"
#include "framework/player_prefs_manager.h"

namespace {

using PlayerPrefsManager::device;

/// One kind of report and its lines in the log.
struct Report {
    const char* path;
    // When true, `Send` drops the report unless `ReportsWanted` says yes; when false, it goes out
    // regardless.
    bool onlyWhenWanted;
    const char* bodyPrefix;  ///< Null when the body is not logged.
    const char* replyPrefix;
    const char* successLine;
};

constexpr Report kHome{HTTPConst::writehome, true, "WriteHome:", "WriteHome:", "WriteHome成功"};
// Start and end reports share one path; the `type` in the body tells them apart.
constexpr Report kLevelStart{HTTPConst::writeplay, false, "", "WriteLevelStart", "WriteLevelStart成功"};
constexpr Report kLevelEnd{HTTPConst::writeplay, false, "", "WriteLevelEnd", "WriteLevelEnd成功"};
constexpr Report kActive{HTTPConst::writetime, true, nullptr, "WriteActive:", "WriteActive成功"};
constexpr Report kLevelLoad{HTTPConst::writelevel, true, nullptr, "WriteLevelLoad:", "WriteLevelLoad成功"};
constexpr Report kAdv{HTTPConst::writeadv, true, nullptr, "WriteAdv:", "WriteAdv"};
constexpr Report kAdvBtn{HTTPConst::writeadvbtn, false, nullptr, "WriteAdvBtn:", "WriteAdvBtn"};
constexpr Report kCrash{HTTPConst::writecrash, false, "", "SendLog:", "SendLog成功"};

void LogReply(const Report& report, const std::optional<std::string>& text) {
    // `WriteReceive` and `LogReceive` are the same type, an envelope around a text, so this one
    // function also reads the answer to a crash report.
    const auto reply = ReadReply<WriteReceive>(report.replyPrefix, text);
    if (!reply) return;
    if (reply->Succeeded()) return Log::Info(report.successLine);
    const std::string prefix = report.replyPrefix;
    // Adds the colon where the prefix lacks it: "WriteLevelStart" becomes "WriteLevelStart:",
    // while "WriteHome:" stays as it is.
    Log::Info(prefix + (prefix.ends_with(':') ? "" : ":") + reply->msg);
}

template <class Request>
void Send(const Report& report, Request request) {
    // Comes first so that an unwanted report is neither serialised nor logged.
    if (report.onlyWhenWanted && !UpdateManager::Ins().ReportsWanted()) return;
    std::string json = WriteJson(std::move(request));
    // Must precede the post, which moves `json` away.
    if (report.bodyPrefix) Log::Info(report.bodyPrefix + json);
    // `bind_front` stores its own copy of `report`, so the reply can arrive after this call has
    // returned. The pointers in that copy refer to constants.
    ClientCore::HTTP::Ins().HttpAsyncPost(report.path, std::move(json), std::bind_front(LogReply, report),
                                          /*isAdd=*/true);
}

}  // namespace

// The callback is left unnamed in this and the other reports because it is not run; nobody is told
// when a report has arrived.
void Player::WriteHome(std::string clickArea, Callback) {
    Send(kHome, WriteHomeRequest{device, std::move(clickArea)});
}

void Player::WriteLevelStart(int level, std::string fightid, std::string type, Callback) {
    // Leaves the last three fields at their defaults, so a start report carries "resurrection":0,
    // "use_time":null and "result":0.
    Send(kLevelStart, WriteLevelRequest{device, level, std::move(type), std::move(fightid)});
}

void Player::WriteLevelEnd(int level, std::string fightid, int resurrection, std::string use_time, int result,
                           std::string type, Callback) {
    // Follows the order of the record, not of the parameters: `type` moves up in front of
    // `fightid`. All are texts, so the compiler would not notice a mix-up.
    Send(kLevelEnd, WriteLevelRequest{device, level, std::move(type), std::move(fightid), resurrection,
                                      std::move(use_time), result});
}

void Player::WriteActive(std::string status, float loadtime, Callback) {
    Send(kActive, WriteActiveRequest{device, std::move(status), loadtime});
}

void Player::WriteLevelLoad(int level, float loadtime, Callback) {
    Send(kLevelLoad, WriteLevelLoadRequest{device, level, loadtime});
}

void Player::WriteAdv(std::string area, std::string adv_status, std::optional<std::string> Message, Callback) {
    // An absent `Message` is passed on unset and written as null.
    Send(kAdv, WriteAdvRequest{device, std::move(area), std::move(adv_status), std::move(Message)});
}

void Player::WriteAdvBtn(std::string type, std::string area, Callback) {
    // `area` goes first, as in the record, although the parameters start with `type`.
    Send(kAdvBtn, WriteAdvBtnRequest{device, std::move(area), std::move(type)});
}

void SendCrashReport(std::string text) {
    // `kCrash` does not consult `ReportsWanted`, so whether to send a crash report is up to the
    // caller.
    Send(kCrash, LogRequest{device, std::move(text)});
}
