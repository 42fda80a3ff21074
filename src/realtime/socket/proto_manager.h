#pragma once

#include <concepts>
#include <map>

#include "engine/core/ref.h"
#include "realtime/socket/messages.h"

/// A method of an object that takes responses. Two are equal when both object and method are, and one whose object
/// is gone does nothing.
class responseDelegate {
public:
    template <auto kMethod, std::derived_from<Referable> Target>
    static responseDelegate Of(Target& target) {
        return {target, [](Referable& object, const Resp& resp) { (static_cast<Target&>(object).*kMethod)(resp); }};
    }

    void operator()(const Resp& resp) const {
        if (target) method(*target, resp);
    }
    bool operator==(const responseDelegate&) const = default;

private:
    using Method = void (*)(Referable&, const Resp&);

    responseDelegate(Referable& target, Method method) : target(target), method(method) {}

    Ref<Referable> target;
    Method method;
};

/// Turns received bodies into responses and hands them to whoever has asked for them. Main thread only.
class ProtoManager {
public:
    static ProtoManager& Instance();

    /// The last class registered for an id holds.
    template <std::derived_from<Resp> T>
    void AddProtocol(std::int32_t protocol) {
        mProtocolMapping[protocol] = [](DataStream& reader) -> std::unique_ptr<Resp> {
            auto resp = std::make_unique<T>();
            resp->Deserialize(reader);
            return resp;
        };
    }

    /// Handlers are called in the order in which they were added, each once.
    void AddRespDelegate(std::int32_t protocol, const responseDelegate& d);
    void DelRespDelegate(std::int32_t protocol, const responseDelegate& d);

    /// Null for an id that is not registered. Throws when the body ends before its fields do.
    std::unique_ptr<Resp> TryDeserialize(Quarn::Rpc::Bytes buffer);

private:
    ProtoManager() = default;

    std::map<std::int32_t, std::unique_ptr<Resp> (*)(DataStream&)> mProtocolMapping;
    std::map<std::int32_t, std::vector<responseDelegate>> mDelegateMapping;
};
