#pragma once

#include <string>

#include "engine/scene/component.h"

class Text;

/// Tries the web loader (scene "MainTest"): asks for the rank list as it starts.
class MainTest : public Component {
public:
    using Form = std::vector<std::pair<std::string, std::string>>;

    void Describe(Fields& fields) override;
    void OnFirstFrame() override;

    /// Logs the reply, or why there is none.
    Routine SendGet(std::string _url);
    /// Logs and shows the reply, or why there is none.
    Routine SendPost(std::string _url, Form _wForm);

private:
    Ref<Text> txt;
};
