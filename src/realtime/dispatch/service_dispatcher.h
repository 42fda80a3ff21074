#pragma once

#include <map>
#include <mutex>

#include "realtime/codec/service_description.h"

namespace Quarn::Rpc::inline Tcp {

/// A method and the object that it is called on.
struct Service {
    std::string ToString() const;

    std::shared_ptr<const MethodInfo> Method;
    std::shared_ptr<RpcServiceObject> Obj;
};

/// The methods that the server may call, by the hash of "service.method".
class ServiceDispatcher {
public:
    /// Serves this object in place of the one before.
    void Regist(const std::shared_ptr<RpcServiceObject>& object);
    std::optional<Service> GetService(std::int32_t hash) const;

private:
    mutable std::mutex mutex;
    std::map<std::int32_t, Service> serviceMethods;
};

}  // namespace Quarn::Rpc::inline Tcp
