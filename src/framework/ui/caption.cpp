#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "framework/utils/str_utils.h"

namespace {

/// Gives the text on its object a row of the text table, for captions that no code sets: "Caption": {"id": 12}
class Caption : public Component {
public:
    void Describe(Fields& fields) override { fields("id", id); }
    void OnWake() override { Owner().Require<Text>().text = StrUtils::GetStr(id); }

private:
    int id = 0;
};

const ComponentType<Caption> kType{"Caption"};

}  // namespace
