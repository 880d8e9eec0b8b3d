#pragma once
#include "TekButon.h"

namespace tb {

// Starts the current scene over.
class ResetGame : public TekButon {
public:
    static void describe(TypeBuilder<ResetGame>&) {}

protected:
    void ButtReleased() override;
};

}  // namespace tb
