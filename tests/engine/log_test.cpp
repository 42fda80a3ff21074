#include "engine/core/log.h"

#include <gtest/gtest.h>

using namespace std::literals;

namespace {

/// What the log writes to standard error for one line of information.
std::string WrittenFor(std::string_view text) {
    testing::internal::CaptureStderr();
    Log::Info(text);
    return testing::internal::GetCapturedStderr();
}

}  // namespace

// A reply or a file may hold any bytes; on a terminal they must neither steer it nor pass for a line of the game's.
TEST(Log, WritesControlCharactersAndWhatIsNotUtf8EscapedAndTheRestAsItIs) {
    const struct {
        std::string_view text;
        std::string_view written;
    } cases[] = {
        {"登录成功", "登录成功"},
        {"Zoë ✓ 😀 {\"gold\":\"9\"} \\x41", "Zoë ✓ 😀 {\"gold\":\"9\"} \\x41"},
        {"Login:\x1b[2J\x1b]0;owned\x07", "Login:\\x1b[2J\\x1b]0;owned\\x07"},
        {"Login:{}\n[error] forged\r\n", "Login:{}\\n[error] forged\\r\\n"},
        {"a\tb\x7f\0c"sv, "a\\tb\\x7f\\x00c"},
        // The 8-bit escape and line break, which some terminals obey.
        {"\xc2\x9b"
         "31m\xc2\x85",
         "\\xc2\\x9b31m\\xc2\\x85"},
        // A stray continuation, a cut and an overlong sequence, a surrogate, and beyond U+10FFFF.
        {"\x80\xe7\x99\xc0\xaf|\xed\xa0\x80|\xf4\x90\x80\x80",
         "\\x80\\xe7\\x99\\xc0\\xaf|\\xed\\xa0\\x80|\\xf4\\x90\\x80\\x80"},
        {"\xe7\x99", "\\xe7\\x99"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(WrittenFor(text), "[info] " + std::string(written) + "\n") << testing::PrintToString(text);
    }
}
