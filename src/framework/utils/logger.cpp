/*
 * Builds log lines from a message and the place it was logged from. The public methods split the
 * caller's signature into type and method, lay the parts out with ToString and hand the line to
 * Write, which consults the switch. InitStr only returns its text and ignores the switch.
 */
#include "framework/utils/logger.h"

#include "engine/core/type_name.h"
#include "engine/scene/scene_object.h"

namespace {

struct Origin {
    std::string type;
    std::string method;
};

/// Takes "void Shop::Buy(int)" apart into "Shop" and "void Buy(int)".
Origin OriginOf(Logger::Caller caller) {
    std::string method = caller.function_name();
    // Both searches run backwards from the opening bracket, so scopes and spaces among the
    // parameters do not count. In the example the scope is at 9 and the name starts at 5.
    const std::size_t scope = method.rfind("::", method.find('('));
    // With no space before the bracket, as in a constructor, npos + 1 wraps to 0 and the name
    // starts at the beginning.
    const std::size_t start = method.rfind(' ', method.find('(')) + 1;
    // A scope before the start belongs to the return type: "std::string Name()" has its scope at 3
    // and its name at 12, so it has no type to report.
    if (scope == std::string::npos || scope < start) return {"", method};
    const std::string type = method.substr(start, scope - start);
    return {type, method.erase(start, scope + 2 - start)};
}

std::string Line(std::string_view prefix, std::string_view message, Logger::Caller caller) {
    const Origin origin = OriginOf(caller);
    return Logger::ToString(prefix, origin.type, origin.method, message);
}

}  // namespace

void Logger::Log(std::string_view message, Context context, Caller caller) {
    Write(LogLevel::info, Line("Log:---->", message, caller), context, caller);
}

void Logger::LogWarning(std::string_view message, Context context, Caller caller) {
    Write(LogLevel::warning, Line("Warning:---->", message, caller), context, caller);
}

void Logger::LogError(std::string_view message, Context context, Caller caller) {
    Write(LogLevel::error, Line("Error:---->", message, caller), context, caller);
}

void Logger::LogException(const std::exception& exception, Context context) {
    // typeid on the reference gives the exception's dynamic type, not std::exception.
    Write(LogLevel::exception, TypeName(typeid(exception)) + ": " + exception.what(), context);
}

std::string Logger::InitStr(std::string_view message, Caller caller) {
    const Origin origin = OriginOf(caller);
    return fmt::format("Type:[{0}]->  Method:[{1}]->  Message:[{2}]", origin.type, origin.method, message);
}

std::string Logger::ToString(std::string_view typeStr, std::string_view type, std::string_view method,
                             std::string_view message) {
    return fmt::format("   {0}   Type:[ {1} ]--->  Method:[ {2} ]--->  Message:[ {3} ]", typeStr, type, method,
                       message);
}

void Logger::Write(LogLevel level, std::string line, Context context, Caller caller) {
    // Lines from Log and its siblings arrive already built; Formatted tests the switch earlier,
    // which spares the formatting as well.
    if (EnableLogger) ::Log::Write(level, context ? line + " (" + context->name + ")" : line, caller);
}
