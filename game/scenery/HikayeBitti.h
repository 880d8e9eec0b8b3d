#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// Remembers that the story was seen to its end.
class HikayeBitti : public Behaviour {
public:
    static void describe(TypeBuilder<HikayeBitti>&) {}
    void onStart() override;
};

}  // namespace tb
