/*
 * Describes the exception being handled by throwing it again and catching it by type; outside a
 * catch block `throw;` would end the program.
 */
#include "realtime/base/errors.h"

#include <cxxabi.h>

#include "engine/core/type_name.h"

namespace Quarn::Rpc {

std::string FailureMessage() {
    try {
        throw;
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "Unknown failure";
    }
}

std::string FailureText() {
    return TypeName(*abi::__cxa_current_exception_type()) + ": " + FailureMessage();
}

}  // namespace Quarn::Rpc
