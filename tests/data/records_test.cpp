/*
 * Pins down the JSON text that request records become and the replies that such text can become.
 * WriteJson results are compared character by character, so key order and spacing count. ReadJson
 * gives an optional: one reading test shows what it tolerates, the other that a single unusable
 * value leaves it empty.
 */
#include <gmock/gmock.h>

#include "data/records/json_record.h"
#include "data/records/replies.h"
#include "data/records/requests.h"
#include "data/records/telemetry.h"

TEST(Records, AreWrittenCompactlyInOrderWithNullForAnUnsetText) {
    EXPECT_EQ(WriteJson(ChangeNameRequest{.playerId = -7}), R"({"playerId":-7,"name":null})");
    EXPECT_EQ(WriteJson(ChangeNameRequest{1, "é\"\\\n\x01 名"}), R"({"playerId":1,"name":"é\"\\\n\u0001 名"})");
    // A byte that is not UTF-8 becomes U+FFFD, so the text stays valid.
    EXPECT_EQ(WriteJson(ChangeNameRequest{1, "a\xff"}), "{\"playerId\":1,\"name\":\"a\uFFFD\"}");

    // A whole float keeps its .0 and a small one gets no exponent.
    const std::pair<float, std::string> floats[] = {
        {3, "3.0"}, {0.1f, "0.1"}, {100000, "100000.0"}, {1e-5f, "0.00001"}};
    for (const auto& [value, text] : floats) {
        EXPECT_EQ(WriteJson(WriteLevelLoadRequest{"", 0, value}), R"({"aid":"","level":0,"loadtime":)" + text + "}");
    }
}

TEST(Records, AreReadWhateverTheCaseWithConversionsAndGaps) {
    // Key case is ignored, "1" becomes 1, 5 becomes "5", and the absent gold stays 0.
    const auto reply = ReadJson<PlayerInfoReceive>(R"({"Code": "1", "MSG": 5, "extra": [{}], "Data": {
        "ID": 4.0, "name": null, "smearsList": null, "characterlist": [{"skinId": 2, "rest_time": 60}]}})");
    ASSERT_TRUE(reply && reply->data);
    EXPECT_EQ(std::tuple(reply->code, reply->msg, reply->data->id, reply->data->gold), std::tuple(1, "5", 4, 0));
    EXPECT_EQ(reply->data->characterList.at(0).rest_time, "60");
    EXPECT_FALSE(ReadJson<PlayerInfoReceive>(R"({"code": 1})").value().data);
}

TEST(Records, OneBadValueMakesTheWholeReplyUnreadable) {
    // 2147483648 is one past the largest 32-bit int, and the last text nests too deeply under a
    // key that is otherwise skipped.
    const std::string texts[] = {
        "",
        "null",
        "[]",
        "7",
        "<html>",
        R"({"code": 1)",
        R"({"code": 1} x)",
        R"({"code": null})",
        R"({"code": "one"})",
        R"({"code": "nan"})",
        R"({"code": 1.5})",
        R"({"code": 2147483648})",
        R"({"code": true})",
        R"({"msg": {}})",
        R"({"data": []})",
        R"({"data": {"characterList": {}}})",
        R"({"data": {"characterList": [3]}})",
        "{\"msg\": \"\xff\"}",
        R"({"extra": )" + std::string(200'000, '[') + std::string(200'000, ']') + "}",
    };
    for (const std::string& text : texts) EXPECT_FALSE(ReadJson<PlayerInfoReceive>(text)) << text.substr(0, 60);
}
