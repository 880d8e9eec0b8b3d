#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

// The win menu: shows the stars of the won level and keeps the best result.
class NextMenuSc : public Behaviour {
public:
    int ToplamLevel = 60;

    static void describe(TypeBuilder<NextMenuSc>& t);
    void onFrame() override;
    void YildizYap();

private:
    int gosterilen_ = -1;  // the stars on show; none before the win
};

}  // namespace tb
