/*
 * Checks that nested records are read through lists and optionals, and that a request's keys are
 * written in the order of its initialisers.
 */
#include <gmock/gmock.h>

#include "data/records/json_record.h"
#include "data/records/reserved.h"

TEST(ReservedRecords, ReadNestedRepliesAndWriteTheirKeysInOrder) {
    const auto missions = ReadJson<MissionListReceive>(
        R"({"code": 1, "data": [{"id": 4, "mission": {"rewCount": 30, "notes": "Swing"}}, {"id": 5}]})");
    ASSERT_TRUE(missions);
    EXPECT_EQ(missions->data.value().at(0).mission.value().notes, "Swing");
    // An item without the nested record stays in the list, with an empty optional.
    EXPECT_FALSE(missions->data->at(1).mission);

    const auto gifts = ReadJson<GiftReceive>(R"({"data": {"is_new": 1, "signlist": [{"day": 3}]}})");
    EXPECT_EQ(gifts.value().data.value().signlist.at(0).day, 3);

    EXPECT_EQ(WriteJson(BuyPropRequest{1, 2, 3, 4, 5}),
              R"({"playerId":1,"propId":2,"cardcount":3,"spendType":4,"money":5})");
}
