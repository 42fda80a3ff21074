/*
 * Words the error for an empty `Ref`, naming its pointer type.
 */
#include "engine/core/ref.h"

#include "engine/core/type_name.h"

EmptyRefError::EmptyRefError(const std::type_info& pointerType)
    : std::logic_error("used an empty Ref in place of a " + TypeName(pointerType)) {}
