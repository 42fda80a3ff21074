#include "realtime/dispatch/service_dispatcher.h"

#include "realtime/base/utils.h"

namespace Quarn::Rpc::inline Tcp {

std::string Service::ToString() const {
    if (!Method || !Obj) return {};
    const RpcServiceObject& object = *Obj;
    return TypeName(typeid(object)) + "." + Method->Name;
}

void ServiceDispatcher::Regist(const std::shared_ptr<RpcServiceObject>& object) {
    if (!object) throw ArgumentNullError("The service is null");
    ServiceDescription service;
    object->Describe(service);

    std::scoped_lock lock{mutex};
    serviceMethods.clear();
    if (service.attributes.size() != 1) return;
    for (MethodInfo& method : service.methods) {
        if (method.attributes.size() != 1 || method.attributes.front().Value.empty()) continue;
        const std::string name = service.attributes.front().Value + "." + method.attributes.front().Value;
        const Service bound{std::make_shared<const MethodInfo>(std::move(method)), object};
        if (!serviceMethods.emplace(Utils::StringHashCode(name), bound).second) {
            throw DuplicateKeyError("Another method has the hash of " + name);
        }
    }
}

std::optional<Service> ServiceDispatcher::GetService(std::int32_t hash) const {
    std::scoped_lock lock{mutex};
    const auto entry = serviceMethods.find(hash);
    if (entry == serviceMethods.end()) return std::nullopt;
    return entry->second;
}

}  // namespace Quarn::Rpc::inline Tcp
