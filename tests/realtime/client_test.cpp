/*
 * Tests the RPC clients over TCP and UDP against a LoopbackPeer, a hand-driven server that
 * receives and sends raw frames. A call goes out under a sequence number, the peer picks it up as
 * a WireFrame, and the reply comes back through the client's reading thread to the Answer waiting
 * for it; calls from the peer reach a Calculator through the same thread. One manager for the
 * whole process holds connections, time limits and sequence numbers, so clients and proxies share
 * them. Many checks wait for log lines, since the reading thread works beside the test.
 */
#include "realtime/client/duplex_client.h"
#include "realtime/client/rpc_proxy.h"
#include "realtime/protocol/application_exception.h"
#include "realtime/rpc_test_kit.h"

namespace Quarn::Rpc {
namespace {

using namespace std::chrono_literals;
using enum LogTo;

constexpr auto kLoopback = LoopbackPeer::kAddress;
const auto kDisconnected = FailsWith<DisconnectionException>("Destroy Rpc connection");
const auto kTimedOut = FailsWith<TransactionTimeoutException>("");

RpcConnectionManager& Manager() {
    return RpcConnectionManager::INSTANCE();
}

// Serves the calls that come from the peer. A method is reached under the hash of service and
// attribute name, such as Calc.minus, not under its C++ name. The counter and the flag are atomic
// because the reading thread changes them while the test looks on.
class Calculator : public RpcServiceObject {
public:
    void Describe(ServiceDescription& service) const override {
        service.Add(RpcServiceAttribute{"Calc"});
        service.Add("Subtract", &Calculator::Subtract, RpcMethodAttribute{"minus"});
        service.Add("Fail", &Calculator::Fail, RpcMethodAttribute{"fail"});
        // The empty name here, and the two names on the next method, keep both out of service
        // although they are described.
        service.Add("Nameless", &Calculator::Fail, RpcMethodAttribute{""});
        service.Add("Twice", &Calculator::Fail, RpcMethodAttribute{"a"}, RpcMethodAttribute{"b"});
        service.Add("Hold", &Calculator::Hold, RpcMethodAttribute{"hold"});
    }
    std::int32_t Subtract(std::int32_t a, std::int32_t b) {
        ++subtractions;
        return a - b;
    }
    void Fail() { throw std::runtime_error("no"); }
    /// Keeps the reading thread until `release` is set, or for half a minute.
    void Hold() {
        holding = true;
        released.wait_for(30s);
    }

    std::atomic<int> subtractions = 0;
    std::atomic<bool> holding = false;
    // Must stay above released, which takes its future from it during construction. The shared
    // future lets Hold be called more than once.
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future();
};

const std::int32_t kMinus = WireFrame::Hash("Calc.minus");
// Two numbered fields, 5 and 3, so Subtract answers 2.
const std::string kFiveAndThree = "08 0001 00000005 08 0002 00000003 00";

/// A client that serves a `Calculator`, connected to a peer that knows where to find it.
template <class ClientType, LoopbackPeer::Kind kKind>
class Connected : public testing::Test {
protected:
    // The service is handed over before connecting, so it is there for the first frame. The
    // greeting shows the peer where a UDP client sends from, and its sequence number is the base
    // for later comparisons. EXPECT is used because ASSERT cannot return from a constructor.
    Connected() {
        client.Callback(calculator);
        EXPECT_TRUE(client.Connect(kLoopback, peer.Port()));
        client.Service("hello");
        hello = peer.ReceiveFrame();
    }
    ~Connected() override { client.Close(); }

    /// A call and its reply: the connection works, and all that the peer sent before has been handled.
    void ExpectStillWorking() {
        const Answer answer;
        client.Invoke("ping", answer.Callback());
        // Takes the next frame that reaches the peer, so a test must have received its earlier
        // ones first; a stray frame fails the hash check.
        const WireFrame ping = peer.ReceiveFrame();
        EXPECT_EQ(ping.hash, WireFrame::Hash("ping"));
        peer.Reply(ping, IntReply(77));
        EXPECT_EQ(answer.Get(), 77);
    }

    // Stands first, so it collects from before the client is built until after it is gone.
    const RpcLines log;
    const std::shared_ptr<Calculator> calculator = std::make_shared<Calculator>();
    LoopbackPeer peer{kKind};
    ClientType client;
    WireFrame hello;
};

class TcpClient : public Connected<RpcDuplexClient, LoopbackPeer::tcp> {};
class UdpClient : public Connected<RpcUdpDuplexClient, LoopbackPeer::udp> {};

template <class Fixture>
class EitherClient : public Fixture {};
using Kinds = testing::Types<TcpClient, UdpClient>;
TYPED_TEST_SUITE(EitherClient, Kinds);

TYPED_TEST(EitherClient, MatchesRepliesToCallsInWhateverOrderTheyCome) {
    EXPECT_EQ(this->hello.type, WireFrame::kOneway);
    EXPECT_EQ(this->hello.body, "00");

    const Answer first, second;
    this->client.Invoke("playerServer.heartbeat", first.Callback(), {1001});
    this->client.Invoke("other", second.Callback());
    const WireFrame firstCall = this->peer.ReceiveFrame(), secondCall = this->peer.ReceiveFrame();
    EXPECT_EQ(firstCall.Bytes(), (WireFrame{0x0134F912, 1, this->hello.seqid + 1, "08 0001 000003E9 00"}.Bytes()));

    // The hash is 0 and the second call is answered first: the sequence number alone ties a reply
    // to its call.
    this->peer.Send({0, WireFrame::kFailure, secondCall.seqid, "0B 0001 00000001 78 00"});
    EXPECT_THAT([&] { second.Get(); }, FailsWith<TApplicationException>("x"));
    EXPECT_FALSE(first.Arrived());
    this->peer.Reply(firstCall, IntReply(1));
    EXPECT_EQ(first.Get(), 1);
}

TYPED_TEST(EitherClient, RefusesABadCallWithoutSendingIt) {
    EXPECT_THAT([&] { this->client.Service(""); }, FailsWith<ArgumentNullError>("ServiceMethodName is null"));
    // The refused call has not used up a sequence number.
    EXPECT_EQ(Manager().GetSeqid(), this->hello.seqid + 1);
    EXPECT_THAT([&] { this->client.Service("m", {1.5f}); }, FailsWith("Dose not support"));
    EXPECT_EQ(this->log.Count(RemoteError, "Dose not support"), 1);
    // The ping would not be the peer's next frame had either call been sent.
    this->ExpectStillWorking();
}

TYPED_TEST(EitherClient, FailsACallThatWaitsTooLongAndDropsItsLateReply) {
    const Answer answer;
    this->client.Invoke("slow", answer.Callback());
    const WireFrame call = this->peer.ReceiveFrame();
    Manager().TimeoutTransactionDetector();
    EXPECT_EQ(this->log.Count(Info, "is timeout"), 0);

    Manager().SetMaxTransactionTime(20ms);
    EXPECT_THAT([&] { answer.Get(); }, kTimedOut);
    Manager().SetMaxTransactionTime(1min);
    EXPECT_TRUE(this->log.Await(Info, fmt::format("Transaction {} {} is timeout", call.hash, call.seqid)));
    this->peer.Reply(call, IntReply(1));
    EXPECT_TRUE(this->log.Await(Error, fmt::format("Can't find the transaction with seqid {}", call.seqid)));
    // Only over TCP has the oneway greeting been waiting too.
    EXPECT_TRUE(this->log.Await(Info, "trans size after"));
    EXPECT_EQ(this->log.Count(Info, "is timeout"), (std::is_same_v<TypeParam, TcpClient> ? 2 : 1));
}

TYPED_TEST(EitherClient, FailsWaitingCallsWhenClosedAndCanConnectAgainAtOnce) {
    const Answer answer;
    this->client.Invoke("slow", answer.Callback());
    this->peer.ReceiveFrame();
    this->client.Close();
    EXPECT_THROW(this->client.Service("m"), NullReferenceError);
    EXPECT_TRUE(this->client.Connect(kLoopback, this->peer.Port()));
    EXPECT_THAT([&] { answer.Get(); }, kDisconnected);

    // The old reading loop's end must not take the new connection with it.
    EXPECT_TRUE(this->log.Await(RemoteError, "------------------IO thread has dead"));
    // Over TCP the peer has to let go of the old connection before it can take the new one; UDP
    // has none to drop.
    if (std::is_same_v<TypeParam, TcpClient>) this->peer.HangUp();
    this->ExpectStillWorking();
}

TYPED_TEST(EitherClient, AnswersTheServersCallsButNotItsOnewayCalls) {
    this->peer.Send({kMinus, WireFrame::kOneway, 40, kFiveAndThree});
    this->peer.Send({kMinus, WireFrame::kCall, 41, kFiveAndThree});
    // The first frame back belongs to call 41, so call 40 got no answer, yet both ran, as the
    // count of 2 shows. The reply bears the hash of the C++ name Subtract, not of Calc.minus.
    EXPECT_EQ(this->peer.ReceiveFrame().Bytes(), (WireFrame{WireFrame::Hash("Subtract"), 2, 41, IntReply(2)}.Bytes()));
    EXPECT_EQ(this->calculator->subtractions, 2);
}

TYPED_TEST(EitherClient, LogsAFrameThatItCannotServeAndSendsNothingBack) {
    const struct {
        Bytes frame;
        LogTo place;
        const char* line;
    } cases[] = {
        {WireFrame{WireFrame::Hash("Calc.fail")}.Bytes(), Error, "Calculator.Fail"},
        {WireFrame{.hash = kMinus, .body = "08 0002 00000003 00"}.Bytes(), RemoteInfo, "Parameter count mismatch"},
        {WireFrame{.hash = kMinus, .body = "02 0001 01 02 0002 01 00"}.Bytes(), RemoteInfo, "Cannot convert bool"},
        {WireFrame{.hash = kMinus, .body = "08 0001"}.Bytes(), View, "Remote side has closed"},
        {WireFrame{-12}.Bytes(), Error, "can not find service for num -12"},
        {WireFrame{.type = 0}.Bytes(), Error, "Unknow message type"},
        {WireFrame{.type = WireFrame::kHeartbeat}.Bytes(), RemoteError, "Process--------5"},
        {FromHex("00000000"), Error, "buf is null"},
    };
    for (const auto& [frame, place, line] : cases) {
        this->peer.Send(frame);
        this->ExpectStillWorking();
        this->ExpectStillWorking();  // A reply to the frame would have come before this one's call.
        EXPECT_EQ(this->log.Count(place, line), 1) << line;
    }
}

TEST(ServiceDispatcher, ServesOneProperlyNamedObjectAtATime) {
    struct TwoNames : Calculator {
        void Describe(ServiceDescription& service) const override {
            Calculator::Describe(service);
            service.Add(RpcServiceAttribute{"Other"});
        }
    };
    struct Clashing : Calculator {
        void Describe(ServiceDescription& service) const override {
            Calculator::Describe(service);
            service.Add("Again", &Calculator::Fail, RpcMethodAttribute{"minus"});
        }
    };
    ServiceDispatcher dispatcher;
    dispatcher.Regist(std::make_shared<Calculator>());
    EXPECT_EQ(dispatcher.GetService(kMinus).value().Method->Name, "Subtract");
    // Nothing is found for an empty method name, for one of two names, or for a method name
    // without its service.
    for (const char* name : {"Calc.", "Calc.a", "minus"}) EXPECT_FALSE(dispatcher.GetService(WireFrame::Hash(name)));
    // A second service name takes the object out of service, and since Regist replaces what was
    // there, Calc.minus is gone as well.
    dispatcher.Regist(std::make_shared<TwoNames>());
    EXPECT_FALSE(dispatcher.GetService(kMinus));
    EXPECT_THROW(dispatcher.Regist(std::make_shared<Clashing>()), DuplicateKeyError);
}

TEST_F(TcpClient, ReadsFramesHoweverTheStreamIsCut) {
    const Bytes frame = WireFrame{kMinus, WireFrame::kCall, 7, kFiveAndThree}.Bytes();
    for (std::size_t cut = 1; cut < frame.size(); ++cut) {
        // The reply to the whole frame shows that the reader has come to the part behind it.
        Bytes piece = frame;
        // A cut of 1 sends the whole frame and one byte more, then the rest; later rounds move the
        // cut up to the last byte.
        piece.insert(piece.end(), frame.begin(), frame.begin() + cut);
        peer.Send(piece);
        ASSERT_EQ(FromHex(peer.ReceiveFrame().body), FromHex(IntReply(2))) << cut;
        // Gives the reader time to take in the first piece and wait in the middle of the frame.
        std::this_thread::sleep_for(1ms);
        peer.Send(ByteView{frame}.subspan(cut));
        ASSERT_EQ(FromHex(peer.ReceiveFrame().body), FromHex(IntReply(2))) << cut;
    }
}

TEST_F(TcpClient, CarriesAFrameLargerThanTheSocketsBuffers) {
    const std::string text(300'000, 'z');
    const Answer answer;
    // Sent from a thread of its own, because the write can block until the peer reads, and the
    // peer is read below on this one.
    std::jthread caller{[&] { client.Invoke("echo", answer.Callback(), {text}); }};
    const WireFrame call = peer.ReceiveFrame();
    // The first 8 characters are the field's type and number, as in 0B 00 01; the reply puts the
    // text under number 0, where a result belongs.
    peer.Reply(call, "0B 00 00" + call.body.substr(8));
    EXPECT_TRUE(answer.Get<std::string>() == text);
}

TEST_F(TcpClient, WhenItsServerVanishesFailsOnlyItsOwnCalls) {
    LoopbackPeer otherPeer{LoopbackPeer::tcp};
    const Answer lost, unharmed;
    RpcProxy{kLoopback, otherPeer.Port()}.Invoke("slow", unharmed.Callback());
    std::atomic<int> disconnections = 0;
    client.OnDisconnection([&](RpcConnection& connection) { disconnections += connection.RemotePort == peer.Port(); });
    client.Invoke("slow", lost.Callback());

    peer.HangUp();
    EXPECT_THAT([&] { lost.Get(); }, kDisconnected);
    const std::string lastLine = fmt::format("127.0.0.1:{}------------------IO thread has dead", peer.Port());
    EXPECT_TRUE(log.Await(RemoteError, lastLine));
    EXPECT_EQ(log.Count(Info, lastLine), 1);
    EXPECT_EQ(disconnections, 1);
    EXPECT_THAT([&] { client.Service("m"); }, FailsWith<ArgumentNullError>(""));

    otherPeer.Reply(otherPeer.ReceiveFrame(), IntReply(3));
    EXPECT_EQ(unharmed.Get(), 3);
}

TEST_F(TcpClient, FailsACallThatLeftAfterItsServerHungUpButBeforeTheReaderSawIt) {
    peer.Send({WireFrame::Hash("Calc.hold"), WireFrame::kOneway, 40});
    ASSERT_TRUE(Soon([&] { return calculator->holding.load(); }));
    peer.HangUp();
    const Answer late;
    client.Invoke("late", late.Callback());  // Into the socket's buffer: the server's end is gone.
    // Held in the service until here, the reader now comes back to the socket, finds it ended and
    // fails the call.
    calculator->release.set_value();
    EXPECT_THAT([&] { late.Get(); }, kDisconnected);
}

TEST_F(TcpClient, EndsAtAFrameLengthThatCannotBeRightAndTellsEvenALateListener) {
    int ended = 0, disconnections = 0;
    // The first is 16,777,217, one more than 16 MiB; the second is -1 as a signed number.
    for (const char* length : {"01000001", "FFFFFFFF"}) {
        peer.Send(FromHex(length));
        EXPECT_FALSE(peer.Receive(1)) << length;
        ASSERT_TRUE(log.Await(Info, "IO thread has dead", ++ended));
        // Added after the connection has ended, the listener is still told, once. It stays with
        // that connection: in the second round the total is 2, not 3.
        client.OnDisconnection([&](RpcConnection&) { ++disconnections; });
        EXPECT_EQ(disconnections, ended);
        peer.HangUp();
        ASSERT_TRUE(client.Connect(kLoopback, peer.Port()));
    }
}

TEST_F(TcpClient, SharesItsConnectionWithWhoeverAsksForThatServer) {
    // The lookup goes by address and port; the kind asked for does not matter if a connection
    // exists, so a TCP one comes back.
    const auto connection = Manager().GetConnection(kLoopback, peer.Port(), RpcConnectionType::UDP_DUPLEX);
    EXPECT_EQ(connection->Type, RpcConnectionType::DUPLEX);
    EXPECT_THROW(RpcUdpDuplexClient{}.Connect(kLoopback, peer.Port()), InvalidCastError);
    EXPECT_EQ(log.Count(Info, fmt::format("new connection ,address 127.0.0.1 port {}", peer.Port())), 1);

    const Answer answer;
    client.Invoke("slow", answer.Callback());
    connection->Destroy();  // Does nothing while it is open.
    peer.Reply(peer.ReceiveFrame(), IntReply(4));
    EXPECT_EQ(answer.Get(), 4);
    Manager().RemoveConnection(kLoopback, peer.Port());
    EXPECT_FALSE(peer.Receive(1));
}

TEST_F(TcpClient, RunsEveryCallbackExactlyOnceWhileEightThreadsCallAndTheLineIsCut) {
    constexpr int kThreads = 8, kCallsEach = 2000;
    // The callbacks count up runs from other threads; expected is written by one caller and read
    // after the callers have been joined, so it needs no atomic.
    struct Tally {
        std::atomic<int> runs = 0;
        int expected = 0;
    };
    const auto calls = std::make_shared<std::vector<Tally>>(kThreads * kCallsEach);
    std::atomic<int> accepted = 0, completed = 0, answered = 0;
    const auto callMany = [&](int first) {
        for (int i = first; i < first + kCallsEach; ++i) {
            const auto count = [&, calls, i](const RpcResult& result) {
                if (!result.GetResponse().Exception) answered += result.GetValue<std::int32_t>() == i;
                ++(*calls)[i].runs;
                // Comes last, so that whoever sees the final total also finds the tallies
                // complete.
                ++completed;
            };
            try {
                client.Invoke("echo", count, {i});
            } catch (const ArgumentNullError&) {
                // Leaves expected at 0: for a refused call the callback must not run.
                return;  // Refused: the connection was closed.
            } catch (const std::exception&) {
                // The socket failed under the call, which is completed all the same.
            }
            (*calls)[i].expected = 1;
            ++accepted;
        }
    };
    {
        // The threads are joined at the end of this block, after the hang-up, so accepted is final
        // when it is compared.
        std::vector<std::jthread> callers;
        for (int i = 0; i < kThreads; ++i) callers.emplace_back(callMany, i * kCallsEach);
        // Replies to every second of 400 calls; the other 200 are still waiting when the line is
        // cut.
        for (int i = 0; i < 400; ++i) {
            const WireFrame call = peer.ReceiveFrame();
            if (i % 2 == 0) peer.Reply(call, "08 00 00" + call.body.substr(8));
        }
        EXPECT_TRUE(Soon([&] { return answered > 0; }));
        peer.HangUp();
    }
    ASSERT_TRUE(Soon([&] { return completed >= accepted; }));
    EXPECT_GE(accepted, 400);
    EXPECT_EQ(std::ranges::count_if(*calls, [](const Tally& call) { return call.runs != call.expected; }), 0);
}

TEST_F(UdpClient, DropsBadDatagramsWithoutLosingTheNext) {
    const WireFrame call{kMinus, WireFrame::kOneway, 7, kFiveAndThree};
    const std::string whole = ToHex(call.Bytes());
    // One empty, two cut short and two with a wrong length in front: each is dropped whole, and
    // the ping that follows is still read.
    for (const std::string& datagram :
         {std::string{}, whole.substr(0, 5), whole.substr(0, 50), "FFFFFFFF" + whole, "01000001" + whole}) {
        peer.Send(FromHex(datagram));
        ExpectStillWorking();
    }
    EXPECT_EQ(calculator->subtractions, 0);
    // Two whole frames in one datagram count as one; what follows the first is ignored.
    peer.Send(FromHex(whole + whole));
    ExpectStillWorking();
    EXPECT_EQ(calculator->subtractions, 1);
}

TEST_F(UdpClient, WaitsForAReplyOrUntilItsTimeIsUp) {
    EXPECT_FALSE(client.InvokeSync("silent", {}, 10));
    EXPECT_FALSE(client.InvokeSyncTime("silent", {}, 0));
    std::jthread server{[&] {
        // The two silent calls are still queued at the peer and get 0 and 1, too late for anyone;
        // the first answered call therefore gets 2.
        for (int i = 0; i < 4; ++i) peer.Reply(peer.ReceiveFrame(), IntReply(i));
    }};
    EXPECT_EQ(client.InvokeSync("answered").value().GetValue<std::int32_t>(), 2);
    EXPECT_TRUE(client.InvokeSyncTime("answered", {}, 30'000));
}

TEST_F(UdpClient, LetsManyCallbacksMakeWaitingCallsAtOnce) {
    constexpr int kCalls = 12;
    std::atomic<int> sum = 0;
    for (int i = 0; i < kCalls; ++i) {
        client.Invoke("outer", [&](const RpcResult&) { sum += client.InvokeSync("inner")->GetValue<std::int32_t>(); });
    }
    // The second round collects the inner calls of twelve callbacks before it answers one, so it
    // would stall if a callback had to finish before the next began, or blocked the reader.
    for (int round = 0; round < 2; ++round) {
        std::vector<WireFrame> waiting;
        for (int i = 0; i < kCalls; ++i) waiting.push_back(peer.ReceiveFrame());
        for (const WireFrame& call : waiting) peer.Reply(call, IntReply(1));
    }
    EXPECT_TRUE(Soon([&] { return sum == kCalls; }));
}

TEST_F(UdpClient, ReportsAFailureThatEscapesAFrameFailsItsCallsAndReadsOn) {
    std::atomic<int> reports = 0;
    client.OnDisconnection([&](UdpRealRpcConnection&) { ++reports; });
    const Answer answer;
    client.Invoke("slow", answer.Callback());
    peer.ReceiveFrame();
    // A log that throws carries the failure out of the handling of the frame, which would
    // otherwise only log it.
    RedirectLog([](LogTo place, const std::string& line) {
        if (place == View && line.ends_with("buf is null")) throw std::runtime_error("The log is broken");
    });
    peer.Send(FromHex("00000000"));
    EXPECT_THAT([&] { answer.Get(); }, kDisconnected);
    EXPECT_EQ(reports, 1);
    ExpectStillWorking();
}

TEST(UdpWithoutAServer, KeepsItsConnectionAndTimesOut) {
    const RpcLines log;
    const UnusedPort nobody{LoopbackPeer::udp};
    RpcUdpDuplexClient client;
    EXPECT_TRUE(client.Connect(kLoopback, nobody.Port()));
    Manager().SetMaxTransactionTime(20ms);
    const auto result = client.InvokeSync("anybody");
    // Here the call's own time runs out, not the wait, so there is a result and it carries the
    // exception.
    EXPECT_THAT([&] { result.value().GetValue<bool>(); }, kTimedOut);
    EXPECT_EQ(log.Count(Error, "IO thread has dead"), 0);
}

TEST(RpcProxy, ConnectsOnDemandAndServesNoCalls) {
    const RpcLines log;
    EXPECT_THROW(RpcProxy(kLoopback, UnusedPort{LoopbackPeer::tcp}.Port()).InvokeSync("m"), std::system_error);

    LoopbackPeer peer{LoopbackPeer::tcp};
    const RpcProxy proxy = RpcProxy::GetProxy(kLoopback, peer.Port());
    std::promise<void> sent;
    std::jthread server{[&, sending = sent.get_future()] {
        peer.ReceiveFrame();
        // A hang-up that overtakes the sender's flush makes the call throw as well as fail. The wait is bounded
        // like the peer's own, in case the call throws all the same.
        sending.wait_for(30s);
        peer.HangUp();
        // The second call has made the proxy connect again. The peer's own call goes out ahead of
        // the reply, so it has been refused and logged by the time the 8 arrives.
        const WireFrame call = peer.ReceiveFrame();
        peer.Send({kMinus, WireFrame::kCall, 1, kFiveAndThree});
        peer.Reply(call, IntReply(8));
    }};
    const Answer cutOff;
    proxy.Invoke("first", cutOff.Callback());
    sent.set_value();
    EXPECT_THAT([&] { cutOff.Get<bool>(); }, kDisconnected);
    EXPECT_EQ(proxy.InvokeSync(ExtendsMessage{}, "second", {1}).GetValue<std::int32_t>(), 8);
    EXPECT_EQ(log.Count(Error, "The connection serves no calls"), 1);
}

}  // namespace
}  // namespace Quarn::Rpc
