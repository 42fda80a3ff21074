/*
 * Compares Md5 and Base64 with known values, including input that comes in pieces, holds zero
 * bytes or is malformed.
 */
#include "engine/core/digest.h"

TEST(Md5, GivesTheKnownDigestsWholeOrInPieces) {
    EXPECT_EQ(Md5::Hex(Md5::Of("")), "D41D8CD98F00B204E9800998ECF8427E");
    Md5 pieces;
    for (const char* piece : {"a", "", "bc"}) pieces.Add(piece);
    // The pieces join to "abc"; the empty one must change nothing.
    EXPECT_EQ(Md5::Hex(pieces.Finish(), "-"), "90-01-50-98-3C-D2-4F-B0-D6-96-3F-7D-28-E1-7F-72");
}

TEST(Base64, GoesBothWaysAndRefusesWhatIsNotBase64) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {{"\xff\xfe\0\0", 4}, "//4AAA=="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes);
    }
    EXPECT_EQ(Base64::Decode("Zm9v\r\n Zg=="), "foof");
    // In turn: padding left out, too much padding, padding alone, data after the padding, and a
    // character outside the alphabet.
    for (const char* text : {"Zg", "Z===", "====", "Zg==Zg==", "Zm9*"})
        EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
}
