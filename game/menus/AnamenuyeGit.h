#pragma once
#include "TekButon.h"

namespace tb {

// Back to the main menu.
class AnamenuyeGit : public TekButon {
public:
    static void describe(TypeBuilder<AnamenuyeGit>&) {}

protected:
    void ButtReleased() override;
};

}  // namespace tb
