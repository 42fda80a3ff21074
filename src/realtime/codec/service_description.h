#pragma once

#include <utility>

#include "realtime/base/errors.h"
#include "realtime/codec/value.h"

namespace Quarn::Rpc::inline Serialize {

class ServiceDescription;

/// Base of an object whose methods the server may call.
class RpcServiceObject {
public:
    virtual ~RpcServiceObject() = default;

    /// Names the service and lists its methods. A derived service calls its base's first.
    virtual void Describe(ServiceDescription& service) const = 0;
};

/// The name of a service on the wire.
struct RpcServiceAttribute {
    std::string Value;
};

/// The name of a method on the wire.
struct RpcMethodAttribute {
    std::string Value;
};

/// One method of a service.
struct MethodInfo {
    std::string Name;  ///< As in the code.
    std::vector<RpcMethodAttribute> attributes;
    std::vector<const RpcType*> parameterTypes;
    /// Throws when the arguments differ from the parameters in number or type. A void method gives null.
    std::function<Value(RpcServiceObject&, const Arguments&)> Invoke;
};

/// A service can be called when it has exactly one attribute; a method, when it has exactly one that is not empty.
class ServiceDescription {
public:
    void Add(RpcServiceAttribute attribute) { attributes.push_back(std::move(attribute)); }

    template <class Result, std::derived_from<RpcServiceObject> Owner, class... Parameters>
    void Add(std::string name, Result (Owner::*method)(Parameters...),
             std::same_as<RpcMethodAttribute> auto... methodAttributes) {
        methods.push_back({
            .Name = std::move(name),
            .attributes = {methodAttributes...},
            .parameterTypes = {&TypeOf<std::remove_cvref_t<Parameters>>()...},
            .Invoke =
                [method](RpcServiceObject& object, const Arguments& arguments) {
                    return Call(static_cast<Owner&>(object), method, arguments,
                                std::index_sequence_for<Parameters...>{});
                },
        });
    }

    std::vector<RpcServiceAttribute> attributes;
    std::vector<MethodInfo> methods;

private:
    template <class Result, class Owner, class... Parameters, std::size_t... kIndex>
    static Value Call(Owner& owner, Result (Owner::*method)(Parameters...), const Arguments& arguments,
                      std::index_sequence<kIndex...>) {
        if (arguments.size() != sizeof...(Parameters)) throw RpcError("Parameter count mismatch");
        if constexpr (std::is_void_v<Result>) {
            (owner.*method)(arguments[kIndex].template As<std::remove_cvref_t<Parameters>>()...);
            return {};
        } else {
            return (owner.*method)(arguments[kIndex].template As<std::remove_cvref_t<Parameters>>()...);
        }
    }
};

}  // namespace Quarn::Rpc::inline Serialize
