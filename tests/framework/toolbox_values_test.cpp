/*
 * Feeds the toolbox's text, number, file and device helpers with ordinary and borderline input.
 * Simple conversions are gathered into tables of actual and expected values, and bad input into a
 * table of calls that must throw. Tests that need the engine's folders or log create a Driver
 * first. The manifest tests write a list of a folder's files, read it back and compare both the
 * entries and the raw text.
 */
#include <csignal>
#include <set>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "engine/net/url_load.h"
#include "framework/toolbox/file_utils.h"
#include "framework/toolbox/math_util.h"
#include "framework/toolbox/sys_util.h"
#include "framework/toolbox/utils.h"
#include "support/driver.h"
#include "support/near.h"

namespace {

using namespace Kelmor;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

TEST(Toolbox, Texts) {
    // In this notation the sign is reversed, so local time is 8 hours ahead of UTC: second
    // 1,000,000,000 is 01:46 UTC and must print as 09:46.
    setenv("TZ", "CST-8", 1);
    tzset();
    // Optional on both sides, so that a missing result is told apart from an empty text.
    // LimitStringByByte keeps the character that reaches the limit, so a limit of 0 still lets the
    // first one through. GetFileName treats a backslash as a separator only where the path has no
    // slash.
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {Utils::GetString("{1} of {0}, {1}", 3, "two"), "two of 3, two"},
        {Utils::GetTimeString(-5), "00:00:00"},
        {Utils::GetTimeString(3725), "01:02:05"},
        {Utils::GetTimeString(360'059), "100:00:59"},
        {Utils::GetClockTime(3'725'999), "01:02:05"},
        {Utils::ConvertJavaTime(1'000'000'000), "2001/09/09 09:46"},
        {SysUtil::GetPureStr("  Foo Bar-baz\t"), "foo_bar_baz"},
        {SysUtil::GetPureStr("\u3000ÄB\tC"), "äb_c"},
        {SysUtil::GetPureStr(" \n"), ""},
        {SysUtil::RmEnterKeyInStr("a\nbc\r\n\n"), "a\nbc"},
        {SysUtil::RmEnterKeyInStr("\n"), ""},
        {SysUtil::RmEnterKeyInStr({}), std::nullopt},
        {SysUtil::GetMD5Str("abc"), "900150983cd24fb0d6963f7d28e17f72"},
        {SysUtil::GetMD5Str("a中"), SysUtil::GetMD5Str("a?")},
        {MathUtil::ColorToString({1, 0.5f, 0, 0.1f}), "(1,0.5,0,0.1)"},
        {MathUtil::LimitStringByByte("ab中c", 3), "ab中"},
        {MathUtil::LimitStringByByte("中äbc", 4), "中äb"},
        {MathUtil::LimitStringByByte("ab", 0), "a"},
        {MathUtil::LimitStringByByte(" ", 5), ""},
        {MathUtil::LimitNumberString("120abc", 0, 99), "99"},
        {MathUtil::LimitNumberString("5", 10, 99), "10"},
        {MathUtil::LimitNumberString("007.5", 0, 99), "007"},
        {MathUtil::LimitNumberString("", 1, 2), ""},
        {FileUtils::GetFileName("a/b/c.d.png"), "c.d"},
        {FileUtils::GetFileName("a\\c.png"), "c"},
        {FileUtils::GetFileName("a/b\\c.png"), "b\\c"},
        {FileUtils::GetParentFileName("x/buildRes/android/ui/a.ab", 9), "ui"},
        {FileUtils::GetParentFileName("x/buildRes/android", 0), std::nullopt},
        {FileUtils::GetParentFileName("x/my_exp_bytes/buildRes/a/b", 0), "my_exp_bytes"},
        {FileUtils::GetParentFileName("/x/y", 0), ""},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);

    EXPECT_TRUE(SysUtil::DetectEnterKeyInStr("a\n"));
    EXPECT_FALSE(SysUtil::DetectEnterKeyInStr("a\n\r"));
    EXPECT_THAT(SysUtil::CreateGUID(), testing::MatchesRegex("[0-9a-f]{12}4[0-9a-f]{19}"));
    EXPECT_NE(SysUtil::CreateGUID(), SysUtil::CreateGUID());
    std::istringstream stream("xabc");
    // Moves past the x, as the digest must cover only what is left in the stream.
    stream.get();
    EXPECT_EQ(SysUtil::GetMD5Str(stream), SysUtil::GetMD5Str("abc"));
}

TEST(Toolbox, Numbers) {
    // 64 bits wide, since 30 days are 2,592,000,000 ms, beyond a 32-bit int. The conversions cut
    // instead of rounding: 1000 / 16 is 62.5 and gives 62. A tick is a ten-thousandth of a
    // millisecond, so 7 ms and 9999 ticks are still 7.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {Utils::GetTicksFromJavaTime(1000), 621'355'968'010'000'000},
        {SysUtil::MilliSecToFps(16), 62},
        {SysUtil::FpsToMilliSec(60), 16},
        {SysUtil::SecToMilliSec(1.9999f), 1999},
        {SysUtil::TickToMilliSec(SysUtil::MilliSecToTick(7) + 9999), 7},
        {MathUtil::DateToMillisecond(30), 2'592'000'000},
        {MathUtil::MillisecondToHour(7'199'999), 1},
        {MathUtil::HexChar2Int('f') + MathUtil::HexChar2Int('A'), 25},
        {MathUtil::HexChar2Int('g'), 0},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);

    // With the limits the wrong way round the upper one wins: 5 is below 7 and still ends at 3.
    // NaN becomes the lower limit.
    for (auto [value, min, max, clamped] : {std::array{5.f, 7.f, 3.f, 3.f}, {NAN, 1, 2, 1}, {1.5f, 1, 2, 1.5f}}) {
        Utils::Clamp(value, min, max);
        EXPECT_EQ(value, clamped);
    }
    EXPECT_TRUE(SysUtil::IsEqual(1, 1.000005f));
    EXPECT_FALSE(SysUtil::IsEqual(1, 1.00002f));
    EXPECT_TRUE(MathUtil::FloatEqual(0, 0));
    // FloatEqual tells even 1e-20 from 0, whereas IsEqual accepts a difference of 0.000005 but not
    // 0.00002.
    EXPECT_FALSE(MathUtil::FloatEqual(0, 1e-20f));
    EXPECT_THAT(MathUtil::StrToVec3("1' -2.5'3e1'junk"), IsAt(1, -2.5f, 30));
    const Color third{1.f / 3, 0.1f, 0, 1};
    EXPECT_EQ(MathUtil::StringToColor(MathUtil::ColorToString(third)), third);
}

TEST(Toolbox, BadInputThrows) {
    // Numbers too large must throw and not be cut or limited: 2^32 would turn into 0 in 32 bits,
    // and 2147483648 is one more than the largest 32-bit int.
    const std::function<void()> calls[] = {
        [] { Utils::Random(2, 1); },
        [] { Utils::GetString("{1}", 0); },
        [] { Utils::GetTicksFromJavaTime(INT64_MAX); },
        [] { SysUtil::MilliSecToFps(std::int64_t{1} << 32); },
        [] { SysUtil::FpsToMilliSec(0); },
        [] { MathUtil::StrToVec3("1'2"); },
        [] { MathUtil::StrToVec3("1,x,3", ','); },
        [] { MathUtil::StringToColor(""); },
        [] { MathUtil::LimitNumberString("-1", 0, 9); },
        [] { MathUtil::LimitNumberString("2147483648", 0, 9); },
        [] { FileUtils::GetFileName("a.b/c"); },
    };
    for (const auto& call : calls) EXPECT_THROW(call(), std::exception) << "call " << &call - calls;
}

TEST(Toolbox, DrawsAndShuffles) {
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        drawn.insert(Utils::Random(-1, 2));
        EXPECT_NEAR(Utils::Random(4.0f, 6.0f), 5, 1);
    }
    // The upper limit is left out for whole numbers, so 2 does not come up.
    EXPECT_THAT(drawn, ElementsAre(-1, 0, 1));

    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    std::string shuffled = letters;
    EXPECT_EQ(Utils::RandomSort(shuffled, 0), letters);
    EXPECT_NE(Utils::RandomSort(shuffled, 2), letters);
    EXPECT_TRUE(std::ranges::is_permutation(shuffled, letters));
}

TEST(Toolbox, AFailedAssertionBreaksOnlyWhileDebugging) {
    Driver game;
    // No SIGTRAP handler is set yet, and the signal's default action ends the process, so getting
    // past this line shows that none was raised.
    SysUtil::Assert(false, "nobody is watching");
    EXPECT_TRUE(game.Logged("assert failed:\nnobody is watching"));

    static std::atomic<int> breaks;
    // A signal handler cannot capture, hence the static counter. Of the calls below only
    // Assert(false) with isDebug still set adds to it.
    std::signal(SIGTRAP, [](int) { ++breaks; });
    SysUtil::Assert(true, "");
    SysUtil::Assert(false, "");
    SysUtil::isDebug = false;
    SysUtil::Assert(false, "");
    SysUtil::DebugBreak();
    EXPECT_EQ(breaks, 1);
}

TEST(Toolbox, FindsFilesAndDescribesTheDevice) {
    using enum Utils::Platform;
    Driver game;
    Utils::Init();
    const std::string data = Engine::DataFolder();
    game.AddAsset("StreamingAssets/a.txt", "packaged");
    EXPECT_EQ(UrlLoad(Utils::GetFilePathForWWW("a.txt")).Text(), "packaged");
    Files::Write(data + "/a.txt", "downloaded");
    // A file in the data folder goes before the packaged one of the same name.
    EXPECT_EQ(Utils::GetFilePathForWWW("a.txt"), data + "/a.txt");
    EXPECT_EQ(UrlLoad(Utils::GetPersistentDataPathForWWW("a.txt")).Text(), "downloaded");
    EXPECT_EQ(Utils::GetStreamingAssetPathForWWW("a", windowsPlayer), "file:///" + data + "/StreamingAssets/a");
    EXPECT_EQ(Utils::GetStreamingAssetPathForWWW("a", other), "");

    EXPECT_THAT(Utils::GetAndroidId(), testing::MatchesRegex("[0-9a-f]{16}"));
    Utils::PrinteSystemInfo();
    EXPECT_THAT(fmt::to_string(fmt::join(game.LogLines(LogLevel::error), "|")),
                testing::MatchesRegex("OperatingSystem:.+[|]SystemMemorySize:[1-9][0-9]+[|]"
                                      "ProcessorCount:[1-9][0-9]*[|]ProcessorType:.+"));
}

TEST(Manifest, ListsAFolderAndIsReadBack) {
    Driver game;
    const auto folder = Engine::DataFolder() / "StreamingAssets/Android";
    // Throws while the folder does not exist, so this must come before the files are written.
    EXPECT_THROW(FileUtils::CreatMD5XML("Android"), std::exception);
    for (const char* name : {"a&b.png", "a&b.png.meta", "data.xml", "sub/c"}) Files::Write(folder / name, "a");
    Files::Write(folder / "empty", "");
    // The second pass finds the VersionMD5.xml of the first, which must not be listed. The .meta
    // file, data.xml and sub/c are left out too, so 2 entries remain.
    for (int pass = 0; pass < 2; ++pass) FileUtils::CreatMD5XML("Android");

    const ResourceManifest manifest = FileUtils::ReadMD5File(folder / "VersionMD5.xml");
    EXPECT_EQ(manifest.size(), 2u);
    EXPECT_EQ(manifest.Find("empty")->size, "0");
    EXPECT_THAT(*Files::Read(folder / "VersionMD5.xml"),
                testing::HasSubstr(
                    R"(<File FileName="a&amp;b.png" MD5="0C-C1-75-B9-C0-F1-B6-A8-31-C3-99-E2-69-77-26-61" Size="1")"));

    EXPECT_EQ(FileUtils::getFileHash(folder / "a&b.png"), "cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(FileUtils::getFileHash(folder / "missing"), "");
    EXPECT_THROW(FileUtils::getFileHash(folder), std::exception);
    // Only the folder's own files, with .meta taken off the name, which is why a&b.png comes
    // twice.
    EXPECT_THAT(FileUtils::getTopChildFilesName(folder).value(),
                UnorderedElementsAre("a&b.png", "a&b.png", "data.xml", "empty", "VersionMD5.xml"));
    EXPECT_FALSE(FileUtils::getTopChildFilesName(folder / "missing"));
}

TEST(Manifest, ReadsAnyDocumentOfItsShape) {
    using Entry = std::pair<std::string, ManifestEntry>;
    const auto manifest = ResourceManifest::Parse(
        R"(<Any><!-- note -->text<F FileName="z" MD5="1"/><F FileName="a" Size="2"/><F FileName="z" MD5="3"/></Any>)");
    // Order follows the document, a repeated name keeps its first entry, and a missing attribute
    // reads as empty.
    EXPECT_THAT(std::vector(manifest.begin(), manifest.end()),
                ElementsAre(Entry{"z", {"1", ""}}, Entry{"a", {"", "2"}}));
    EXPECT_EQ(FileUtils::ReadMD5File("/no/such/file").size(), 0u);
    EXPECT_THROW(ResourceManifest::Parse("<Files>"), std::runtime_error);
}

}  // namespace
