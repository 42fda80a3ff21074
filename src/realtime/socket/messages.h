#pragma once

#include <memory>

#include "realtime/socket/data_stream.h"

// The plain socket's messages. A payload is a protocol id and then the message's fields.

namespace NetProtocols {

constexpr std::int32_t ENTRY_GAME = 256;
constexpr std::int32_t TEST_A = 0x10000001;
constexpr std::int32_t TEST_B = 0x10000002;

}  // namespace NetProtocols

/// A message to the server. It is made with `std::make_shared`, because it waits in a queue.
class Request : public std::enable_shared_from_this<Request> {
public:
    virtual ~Request() = default;

    virtual std::int32_t GetProtocol() const;
    /// Writes the protocol id; an override then writes its fields.
    virtual void Serialize(DataStream& writer) const { writer.WriteSInt32(GetProtocol()); }
    virtual void Deserialize(DataStream&) {}

    /// Queues it on the current `SocketHelper`, if there is one.
    void Send() const;
};

/// A message from the server.
class Resp {
public:
    virtual ~Resp() = default;

    virtual std::int32_t GetProtocol() const;
    virtual void Serialize(DataStream&) const {}
    /// Reads the fields; the protocol id has been read.
    virtual void Deserialize(DataStream&) {}
};

struct EntryGameReq : Request {
    explicit EntryGameReq(std::int64_t uid) : uid(uid) {}

    std::int32_t GetProtocol() const override { return NetProtocols::ENTRY_GAME; }
    void Serialize(DataStream& writer) const override;

    std::int64_t uid;
};

struct EntryGameResp : Resp {
    std::int32_t GetProtocol() const override { return NetProtocols::ENTRY_GAME; }
};

struct TestAReq : Request {
    TestAReq(std::int32_t testint, std::int64_t testlong, std::string teststring)
        : testint(testint), testlong(testlong), teststring(std::move(teststring)) {}

    std::int32_t GetProtocol() const override { return NetProtocols::TEST_A; }
    void Serialize(DataStream& writer) const override;

    std::int32_t testint;
    std::int64_t testlong;
    std::string teststring;
};

struct TestAResp : Resp {
    std::int32_t GetProtocol() const override { return NetProtocols::TEST_A; }
    void Deserialize(DataStream& reader) override;

    std::int32_t testint = 0;
    std::int64_t testlong = 0;
    std::string teststring;
};

struct TestBReq : Request {
    std::int32_t GetProtocol() const override { return NetProtocols::TEST_B; }
};

struct TestBResp : Resp {
    std::int32_t GetProtocol() const override { return NetProtocols::TEST_B; }
};

namespace RegisterResp {

/// Makes the responses above known to `ProtoManager`.
void RegisterAll();

}  // namespace RegisterResp
