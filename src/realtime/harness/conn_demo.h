#pragma once

#include "engine/scene/component.h"
#include "realtime/codec/value.h"

class Button;
class InputField;

/// A form that connects to the realtime server and sends it any of its oneway calls (scene "ConnDemo").
class ConnDemo : public Component {
public:
    void Describe(Fields& fields) override;
    void OnFirstFrame() override;

    /// The method with that number on the form; empty for a number that has none.
    static std::string GetStr(int index);

private:
    void SendCall() const;
    Quarn::Rpc::Arguments ReadArguments() const;

    Ref<InputField> inpid;
    Ref<SceneObject> inp1;  // Holds an input field for each argument.
    Ref<Button> btn1;       // Sends.
    Ref<Button> btn2;       // Connects.
};
