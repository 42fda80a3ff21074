/*
 * Drives the hand-operated test scenes and the console program from outside, with loopback peers
 * as their servers. A scene test overrides a setting with the peer's port or address, loads the
 * scene, then taps, types or reports keys and compares what the peer received and what was logged.
 * The console program is run once as a child process of its own, and its printers and loops are
 * also called directly with their output captured. Settings have to be in place before a scene or
 * the program starts, because that is how each learns where its server is.
 */
#include <csignal>
#include <cstdio>

#include "engine/core/files.h"
#include "engine/device/screen.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/build_settings.h"
#include "realtime/harness/conn_demo.h"
#include "realtime/harness/main_test_object.h"
#include "realtime/harness/program.h"
#include "realtime/rpc_test_kit.h"
#include "support/driver.h"
#include "support/http_peer.h"

namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

std::string RealtimeSetting(std::string_view key, std::string_view json) {
    return fmt::format(R"({{"realtime": {{"testHost": "127.0.0.1", "{}": {}}}}})", key, json);
}

/// A test object in its packaged scene.
class TestScene : public testing::Test {
protected:
    void Open(std::string scene, std::string_view setting, std::string_view json) {
        BuildSettings::Override(RealtimeSetting(setting, json));
        SceneLoader::Load(std::move(scene));
        game.Step(3);
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_THAT(game.LogLines(LogLevel::error), ElementsAre());
    }
    static SceneObject& Named(std::string_view name) { return *Ref{SceneObject::Find(name)}; }
    bool Logs(std::string_view text) {
        return game.WaitUntil([&] { return game.Logged(text); });
    }

    Driver game;
};

TEST_F(TestScene, SocketTestSendsItsThreeMessagesAndLogsTheAnswer) {
    // Id 0x10000001 = 268435457, the int 1, the long 9999999999999 and a text of 0x000A = 10
    // bytes: seven ASCII letters and digits and one character of three bytes.
    const std::string testA = "10000001 00000001 000009184E729FFF 000A 31323361626364E79A84";
    LoopbackPeer server{LoopbackPeer::tcp};
    Open("SocketTest", "socketTestPort", std::to_string(server.Port()));
    EXPECT_EQ(Screen::PixelSize(), Size(384, 216));

    // The list measures from the top edge while Tap counts from the bottom: at a height of 216, 10
    // becomes 216 - 10 - 1 = 205. The first tap connects, the others send.
    for (const int top : {10, 55, 100, 145}) game.Tap({151, float(Screen::Height() - top - 1)});
    game.Step();
    EXPECT_TRUE(game.Logged("Connect success!"));
    // A request starts with a four-byte length that counts itself: 4 + 4 + 8 = 0x10 for the first,
    // 4 + 28 = 0x20 for the second and 4 + 4 = 8 for the last.
    const auto sent = FromHex("00000010 00000100 000000000000007B   00000020" + testA + "00000008 10000002");
    EXPECT_EQ(server.Receive(sent.size()), sent);

    // Answers are framed differently: a two-byte length of the body alone, two more bytes, then
    // the body, here 4 and 0x1C = 28 bytes.
    server.Send(FromHex("0004 0000 00000100   001C 0000" + testA));
    ASSERT_TRUE(Logs("string : 123abcd的"));
    EXPECT_THAT(game.LogLines(), IsSupersetOf({" receive server msg : 256", " receive server msg : 268435457",
                                               "268435457", "int : 1", "long : 9999999999999"}));
}

TEST_F(TestScene, MainTestLogsTheRankListAndShowsTheAnswerToAForm) {
    HttpPeer server;
    server.Answer("/ranks", {"the ranks"});
    server.Answer("/form", {"thank you"});
    Open("MainTest", "rankListUrl", '"' + server.Url("/ranks") + '"');
    EXPECT_TRUE(Logs("the ranks"));

    auto& object = Named("MainTest").Require<MainTest>();
    // A reference to the live text, so the checks below see each later change without looking the
    // object up again.
    const std::string& shown = Named("txt_reply").Require<Text>().text;
    object.StartRoutine(object.SendPost(server.Url("/form"), {{"a", "&"}, {"b", ""}}));
    EXPECT_TRUE(Logs("thank you"));
    EXPECT_EQ(shown, "thank you");
    // Even plain letters are percent-encoded, so "a" becomes %61, and an empty value keeps its
    // equals sign.
    EXPECT_EQ(server.Requests("/form").at(0).body, "%61=%26&%62=");

    const Routine refused = object.StartRoutine(object.SendPost(server.Url("/nowhere"), {}));
    // The routine is awaited rather than a log line, as a refused request has to end it too.
    ASSERT_TRUE(game.WaitUntil([&] { return refused.Done(); }));
    EXPECT_THAT(shown, testing::HasSubstr("404"));
}

TEST_F(TestScene, ConnDemoSendsTheCallOnItsForm) {
    LoopbackPeer server{LoopbackPeer::udp};
    Open("ConnDemo", "rpcEndpoint", fmt::format("\"127.0.0.1:{}\"", server.Port()));
    game.Tap(Named("btn_connect"));
    EXPECT_EQ(server.ReceiveFrame().hash, WireFrame::Hash("playerServer.login"));
    const std::int32_t heartbeat = WireFrame::Hash("playerServer.heartbeat");
    EXPECT_EQ(server.ReceiveFrame().hash, heartbeat);
    // The tap gives the field the focus, so that the typed 5 lands there; it picks
    // roomServer.createRoom by its index.
    game.Tap(Named("inp_method"));
    game.Type("5");

    // The number behind the slash picks the type: 1 for int32, 2 for text, 3 for bool. The field
    // id is the input's position, so "FALSE/3" in second place becomes field 0002. An empty input
    // ends the list, which drops "true/3" in the second form, and the unknown type 9 is skipped.
    const std::pair<std::array<const char*, 3>, const char*> forms[] = {
        {{"5/1", "abc/2", "true/3"}, "08 0001 00000005  0B 0002 00000003 616263  02 0003 01  00"},
        {{"5/1", "", "true/3"}, "08 0001 00000005  00"},
        {{"5/9", "FALSE/3", ""}, "02 0002 00  00"},
    };
    for (const auto& [inputs, body] : forms) {
        for (int i = 0; i < 3; ++i) Named("trs_arguments").Child(i).Require<InputField>().SetValue(inputs[i]);
        game.Tap(Named("btn_send"));
        WireFrame call = server.ReceiveFrame();
        while (call.hash == heartbeat) call = server.ReceiveFrame();
        // The seqid is taken from the call itself, since heartbeats in between use up numbers as
        // well.
        EXPECT_EQ(call.Bytes(),
                  (WireFrame{WireFrame::Hash("roomServer.createRoom"), WireFrame::kOneway, call.seqid, body}.Bytes()));
    }
    EXPECT_THAT(game.LogLines(), IsSupersetOf({"roomServer.createRoom", "5", "abc", "True"}));
    EXPECT_THAT((std::vector{ConnDemo::GetStr(-1), ConnDemo::GetStr(12), ConnDemo::GetStr(13)}),
                ElementsAre("", "roomServer.finisheQuestion", ""));
}

TEST_F(TestScene, StartClientBroadcastsButtonsAndKeysUntilItsSecondPressCloses) {
    LoopbackPeer server{LoopbackPeer::tcp};
    Open("StartClient", "tcpTestPort", std::to_string(server.Port()));
    game.Tap(Named("btn_connect"));
    EXPECT_THAT(game.LogLines(), IsSupersetOf({"False", "login success:True", "connect server success"}));
    EXPECT_EQ(server.ReceiveFrame().hash, WireFrame::Hash("LoginService.login"));
    game.Tap(Named("btn_jump"));
    game.Tap(Named("btn_down"));
    Input::ReportKey(Key::left);
    Input::ReportKey(Key::up);
    game.Step(2);
    Input::ReportKeyRelease(Key::left);
    game.Tap(Named("btn_connect"));
    game.Step();

    // Up to the end of the connection, without the steps in which no key was held.
    const auto command = [](int cmd, const char* h = "0000", const char* v = "0000") {
        // The axes are doubles given by their first four hex digits and padded on the right: BFF0
        // becomes BFF0000000000000, which is -1, and 3FF0 stands for 1. The round trip through
        // bytes gives the spacing that parsed bodies have.
        return ToHex(FromHex(
            fmt::format("0C 0001  08 0001 {:08} 08 0002 00000000 04 0003 {:0<16} 04 0004 {:0<16} 00  00", cmd, h, v)));
    };
    std::vector<std::string> commands;
    // Every broadcast has the same size, so one specimen tells how much to read. The loop ends
    // when the closed connection yields no further frame.
    while (const auto frame = server.Receive(WireFrame{.body = command(1)}.Bytes().size())) {
        const WireFrame call = WireFrame::Parse(*frame);
        EXPECT_EQ(std::tie(call.hash, call.type), std::tuple(WireFrame::Hash("LoginService.broadcast"), 4));
        if (call.body != command(4)) commands.push_back(call.body);
    }
    // A held key is sent again with each step, and how many steps that takes is not fixed, so
    // neighbouring repeats are folded into one.
    commands.erase(std::unique(commands.begin(), commands.end()), commands.end());
    EXPECT_THAT(commands, ElementsAre(command(1), command(2), command(3), command(4, "BFF0", "3FF0"),
                                      command(4, "0000", "3FF0")));
}

TEST(ConsoleProgram, HasItsTextReversedAndServesTheServer) {
    // A copy, so that it finds settings of its own beside itself.
    const TempFolder folder;
    LoopbackPeer server{LoopbackPeer::udp};
    const auto program = folder.Path() / "zelvane-rpc-console";
    std::filesystem::copy_file(Files::ProgramFolder() / program.filename(), program);
    Files::Write(folder.Path() / "assets/settings.json", RealtimeSetting("consolePort", std::to_string(server.Port())));

    // The shell prints its process id and then turns into the program through exec, so the first
    // line of output is the id to signal later.
    FILE* output = popen(fmt::format("echo $$; exec '{}' 2>/dev/null", program.string()).c_str(), "r");
    const auto nextLine = [output] {
        char line[100] = "";
        return std::string{std::fgets(line, sizeof line, output) ? line : ""};
    };
    // A shared_ptr runs its deleter even for a null pointer, so the program is ended however the
    // test leaves. The signal has to come before pclose, which waits for the process to finish.
    const std::shared_ptr<void> ender{nullptr, [output, id = std::stoi(nextLine())](void*) {
                                          kill(id, SIGTERM);
                                          pclose(output);
                                      }};

    const WireFrame call = server.ReceiveFrame();
    EXPECT_EQ(call.Bytes(), (WireFrame{WireFrame::Hash("TestService1.reverseString"), WireFrame::kCall, 1,
                                       "0C 0001 0B 0001 00000006 313233343536 00 00"}
                                 .Bytes()));
    server.Reply(call, "0C 0000 0B 0001 00000006 363534333231 00 00");
    // Each read blocks until the program has printed a line, so no other waiting is needed.
    for (const char* line : {"True\n", "invoke....\n", "654321\n"}) EXPECT_EQ(nextLine(), line);
    // The program must also serve calls while its own are done; its answer is recognised by the
    // seqid 9.
    server.Send({WireFrame::Hash("GameCallback.friendStatus"), WireFrame::kCall, 9, "11 0001 0C 00000000 00"});
    EXPECT_EQ(server.ReceiveFrame().seqid, 9);
}

std::string Printed(const Callback& print) {
    // GoogleTest allows one capture of stdout at a time, so calls of this function cannot be
    // nested.
    testing::internal::CaptureStdout();
    Guarded(print);
    return testing::internal::GetCapturedStdout();
}

TEST(ConsoleProgram, PrintsEachKindOfResult) {
    using namespace Quarn::Rpc;
    // Each body is a result in field 0. For test3 it is a list of two lists, 1 2 and 3, and each
    // inner list is printed on a line of its own. The last body breaks off inside its struct, so
    // the read fails after the first line is out.
    const struct {
        void (*printer)(const RpcResult&);
        const char *body, *text;
    } cases[] = {
        {Program::test, "0C 0000 0B 0001 00000001 78 00 00", "x\n"},
        {Program::test1, "08 0000 FFFFFFFE 00", "-2\n"},
        {Program::test2, "11 0000 0B 00000002 00000001 61 00000001 62 00", "a\nb\n"},
        {Program::test3, "11 0000 11 00000002 08 00000002 00000001 00000002 08 00000001 00000003 00", "1 2 \n3 \n"},
        {Program::test4, "02 0000 01 00", "True\n"},
        {Program::ResultTest, "0C 0000", "invoke....\neeeee::Cannot read, Remote side has closed\n"},
    };
    for (const auto& [printer, body, text] : cases) {
        const auto response = std::make_shared<RpcResponse>();
        response->Body = RpcBody{.Binary = FromHex(body)};
        EXPECT_EQ(Printed(std::bind(printer, RpcResult{response})), text);
    }
}

TEST(ConsoleProgram, RunsItsLoopsThroughTheProxy) {
    const RpcLines log;
    LoopbackPeer server{LoopbackPeer::tcp};
    // The proxy is an optional that is still empty here.
    EXPECT_THROW(Program::syncTest(), std::bad_optional_access);
    Program::proxy.emplace(LoopbackPeer::kAddress, server.Port());
    EXPECT_THAT([] { Program::ConcurrentTest(); }, FailsWith("Type is invalid"));

    std::stop_source stop;
    std::jthread reverser{[&] {
        for (int i = 0; i < 4; ++i) {
            const WireFrame call = server.ReceiveFrame();
            auto body = FromHex(call.body);
            body[2] = 0;                                   // From the first argument to the result.
            std::reverse(body.end() - 6, body.end() - 2);  // The four letters before the two stops.
            // Stopping before the fourth answer goes out means the loop sees the request once it
            // has that answer; afterwards, it could already have sent a fifth call that nobody
            // would answer.
            if (i == 3) stop.request_stop();
            server.Reply(call, ToHex(body));
        }
    }};
    // The peer reverses whatever it gets, so the alternating lines show that each call sends the
    // answer to the one before.
    EXPECT_EQ(Printed([&] { Program::syncTest(stop.get_token()); }), "tset\ntest\ntset\ntest\n");
}

}  // namespace
