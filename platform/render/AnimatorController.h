#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AnimationClip.h"

namespace tb {

class Resources;

// The state machine of an animator as content describes it (format in Animator.h). Shared,
// read-only, by every animator that names the same file.
struct AnimatorController {
    enum class Kind { Bool, Trigger };
    struct Parameter {
        std::string name;
        Kind kind;
    };
    struct State {
        std::string name;
        AnimationClip clip;
    };
    struct Condition {
        int parameter;
        bool value;
    };
    struct Transition {
        static constexpr int kAny = -1;
        int from = kAny;
        int to = 0;
        int trigger = -1;
        std::vector<Condition> when;
        bool atEnd = false;
    };

    std::string file;  // "animations/NAME.json", for messages
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;  // tried in file order
    int start = 0;

    int parameter(std::string_view name) const;
    int state(std::string_view name) const;

    // Reads content/animations/NAME.json once and shares it while anything uses it.
    // Throws ContentError naming the file and what is wrong in it; a file that is there but
    // unusable is also noted with the resources (Resources::noteFileError).
    static std::shared_ptr<const AnimatorController> load(Resources& res, const std::string& name);
    static AnimatorController parse(const nlohmann::json& j, const std::string& file, Resources& res);
};

}  // namespace tb
