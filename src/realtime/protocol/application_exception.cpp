/*
 * Carries a failure across the wire as a struct of two fields, a text and a numeric type. Read
 * accepts them in either order.
 */
#include "realtime/protocol/application_exception.h"

namespace Quarn::Rpc {
namespace {

constexpr std::int16_t kMessageId = 1;
constexpr std::int16_t kTypeId = 2;

}  // namespace

TApplicationException TApplicationException::Read(TProtocol& iprot) {
    std::string message;
    auto type = ExceptionType::Unknown;
    iprot.ReadFields([&](const TField& field) {
        // Both id and tag must match; anything else is skipped. A field that never comes leaves an
        // empty message or Unknown.
        if (field.ID == kMessageId && field.Type == TType::String) {
            message = iprot.ReadString();
        } else if (field.ID == kTypeId && field.Type == TType::I32) {
            // The enum has a fixed underlying type, so a number outside its list is kept
            // unchanged.
            type = ExceptionType{iprot.ReadI32()};
        } else {
            TProtocolUtil::Skip(iprot, field.Type);
        }
    });
    return {type, message};
}

void TApplicationException::Write(TProtocol& oprot) const {
    oprot.WriteStructBegin({"TApplicationException"});
    // An empty message is omitted, and Read gives back an empty one.
    if (const std::string_view message = what(); !message.empty()) {
        oprot.WriteFieldBegin({"message", TType::String, kMessageId});
        oprot.WriteString(message);
        oprot.WriteFieldEnd();
    }
    oprot.WriteFieldBegin({"type", TType::I32, kTypeId});
    oprot.WriteI32(static_cast<std::int32_t>(Type));
    oprot.WriteFieldEnd();
    oprot.WriteFieldStop();
    oprot.WriteStructEnd();
}

}  // namespace Quarn::Rpc
