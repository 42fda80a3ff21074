/*
 * Keeps two maps keyed by protocol id: one makes a response from a body, the other lists who wants
 * it. An id has to be registered before its body arrives, or the body is logged and dropped.
 */
#include "realtime/socket/proto_manager.h"

#include <fmt/format.h>

#include "engine/core/log.h"

ProtoManager& ProtoManager::Instance() {
    static ProtoManager mInstance;
    return mInstance;
}

// Adding an equal handler again changes nothing; it keeps its first place in the order.
void ProtoManager::AddRespDelegate(std::int32_t protocol, const responseDelegate& d) {
    auto& handlers = mDelegateMapping[protocol];
    if (std::ranges::find(handlers, d) == handlers.end()) handlers.push_back(d);
}

void ProtoManager::DelRespDelegate(std::int32_t protocol, const responseDelegate& d) {
    std::erase(mDelegateMapping[protocol], d);
}

// The id is read first and picks the factory, which reads the fields from the same stream. If that
// throws, no handler has run.
std::unique_ptr<Resp> ProtoManager::TryDeserialize(Quarn::Rpc::Bytes buffer) {
    DataStream reader{buffer, true};
    const std::int32_t protocol = reader.ReadSInt32();
    const auto factory = mProtocolMapping.find(protocol);
    if (factory == mProtocolMapping.end()) {
        Log::Info(fmt::format("no register protocol : {}!please reg to RegisterResp.", protocol));
        return nullptr;
    }
    // With the copy, a handler removed during delivery still gets this response, and one added
    // then waits for the next.
    auto resp = factory->second(reader);
    // A copy, because a handler may add or remove handlers.
    for (const responseDelegate& handler : std::vector(mDelegateMapping[protocol])) handler(*resp);
    return resp;
}
