/*
 * Turns the text in a form's input fields into a oneway call to the realtime server. One button
 * connects through ConnectManager; the other parses the arguments, looks up the method by its
 * number and sends the call. Input has to be written as value/type, and malformed input throws
 * before anything is sent.
 */
#include "realtime/harness/conn_demo.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "framework/app.h"
#include "realtime/base/errors.h"
#include "realtime/game/connect_manager.h"
#include "realtime/game/pk_server_const.h"

using Quarn::Rpc::Arguments;
using Quarn::Rpc::ParseText;
using Quarn::Rpc::Value;

namespace {

const ComponentType<ConnDemo> kType{"ConnDemo"};

/// From "value/type", where the type is 1 for an integer, 2 for a text and 3 for a boolean. Null for any other.
Value ParseArgument(std::string_view input) {
    const std::size_t slash = input.find('/');
    if (slash == input.npos) throw Quarn::Rpc::FormatError("An argument is written as value/type");
    // The value ends at the first slash and the type at the second, if there is one. "12/1" gives
    // the integer 12, but "a/b/2" has the type "b" and gives null, so a text cannot contain a
    // slash.
    const std::string_view value = input.substr(0, slash), rest = input.substr(slash + 1);
    const std::string_view type = rest.substr(0, rest.find('/'));
    if (type == "1") return ParseText<std::int32_t>(value);
    if (type == "2") return value;
    if (type == "3") return ParseText<bool>(value);
    return nullptr;
}

}  // namespace

void ConnDemo::Describe(Fields& fields) {
    fields("inpid", inpid)("inp1", inp1)("btn1", btn1)("btn2", btn2);
}

void ConnDemo::OnFirstFrame() {
    APP::Ins().isPlaying = true;  // The heartbeat needs it, and this scene runs without the entry object.
    btn2->onClick.Add([] { ConnectManager::Ins().OnConnection(); });
    // This handler captures the component, so WhileAlive guards it against a click after the
    // component is gone. The one above captures nothing and needs no guard.
    btn1->onClick.Add(WhileAlive(*this, [this] { SendCall(); }));
}

std::string ConnDemo::GetStr(int index) {
    using namespace PkServerConst;
    // The position is the number typed into the form: 0 is Login, 5 is createRoom and 12 is
    // finisheQuestion. Inserting a name shifts the numbers after it.
    constexpr std::string_view kMethods[] = {
        Login,        pkInvite, pkInviteConfirm, friendInvite,      friendInviteConfirm,
        createRoom,   joinRoom, exitRoom,        masterLeavePlayer, beginQuestion,
        matchingRoom, fireProp, finisheQuestion};
    return std::string{index >= 0 && index < std::ssize(kMethods) ? kMethods[index] : ""};
}

void ConnDemo::SendCall() const {
    const Arguments arguments = ReadArguments();
    const std::string name = GetStr(ParseText<std::int32_t>(inpid->Value()));
    Log::Info(name);
    for (const Value& argument : arguments) {
        if (!argument.IsNull()) Log::Info(argument.ToString());
    }
    ConnectManager::Ins().Send(name, arguments);
}

Arguments ConnDemo::ReadArguments() const {
    const std::vector<InputField*> inputs = inp1->GetAllInChildren<InputField>();
    // There is one argument for each input field, filled in or not. Reading stops at the first
    // empty field: "7/1", "" and "x/2" set the first argument to 7 and leave the other two as
    // default values.
    Arguments arguments(inputs.size());
    for (std::size_t i = 0; i < inputs.size() && !inputs[i]->Value().empty(); ++i) {
        arguments[i] = ParseArgument(inputs[i]->Value());
    }
    return arguments;
}
