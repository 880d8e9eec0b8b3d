#pragma once
#include <string>

#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// Puts the remove-ads label of its object in the player's system language; a language
// without a text keeps the label the scene gives it.
class AdsRemover : public Behaviour {
public:
    static void describe(TypeBuilder<AdsRemover>&) {}
    void onStart() override;

    // The label's text in a language, or null for a language without one.
    static const char* textFor(const std::string& language);
};

}  // namespace tb
