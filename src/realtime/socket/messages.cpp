/*
 * Fixes the order in which message fields cross the wire and ties response classes to their ids.
 * Each request override calls the base Serialize first, so the id precedes the fields.
 */
#include "realtime/socket/messages.h"

#include "engine/core/log.h"
#include "realtime/socket/proto_manager.h"
#include "realtime/socket/socket_helper.h"

namespace {

// Reached when a subclass does not override GetProtocol; a request would then go out with id 0.
std::int32_t MissingProtocol() {
    Log::Error("can't get Protocol");
    return 0;
}

}  // namespace

std::int32_t Request::GetProtocol() const {
    return MissingProtocol();
}

// shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the request.
void Request::Send() const {
    if (SocketHelper* helper = SocketHelper::GetInstance()) helper->SendMessage(shared_from_this());
}

std::int32_t Resp::GetProtocol() const {
    return MissingProtocol();
}

void EntryGameReq::Serialize(DataStream& writer) const {
    Request::Serialize(writer);
    writer.WriteSInt64(uid);
}

void TestAReq::Serialize(DataStream& writer) const {
    Request::Serialize(writer);
    writer.WriteSInt32(testint);
    writer.WriteSInt64(testlong);
    writer.WriteString16(teststring);
}

// Reads must keep the order of the fields on the wire, as nothing marks where one ends.
void TestAResp::Deserialize(DataStream& reader) {
    testint = reader.ReadSInt32();
    testlong = reader.ReadSInt64();
    teststring = reader.ReadString16();
}

void RegisterResp::RegisterAll() {
    ProtoManager& registry = ProtoManager::Instance();
    registry.AddProtocol<EntryGameResp>(NetProtocols::ENTRY_GAME);
    registry.AddProtocol<TestAResp>(NetProtocols::TEST_A);
    registry.AddProtocol<TestBResp>(NetProtocols::TEST_B);
}
