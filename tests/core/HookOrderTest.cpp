// The frame hooks follow the scene's object order, then each object's component order, however
// late a behaviour joined; a behaviour without a hook is skipped without changing that order.
#include <gtest/gtest.h>

#include "TestBehaviours.h"
#include "support/EngineFixture.h"

namespace {

using namespace tb;
using namespace tbtest;

class Quiet : public Behaviour {  // has no frame hooks at all
public:
    static void describe(TypeBuilder<Quiet>&) {}
};

TEST(HookOrderTest, LateBehavioursTakeTheirObjectsPlaceAndQuietOnesAreSkipped) {
    registerTestComponents();
    Registry::instance().add<Quiet>("Quiet");
    EngineHarness h;
    auto a = h.engine->create("A");
    auto b = h.engine->create("B");
    a->addComponent<Quiet>();
    b->addComponent<Recorder>()->label = "b1";
    h.frames(2);
    a->addComponent<Recorder>()->label = "a1";  // joins after b1 but belongs before it
    b->addComponent<Recorder>()->label = "b2";
    a->addComponent<Quiet>();
    a->addComponent<Recorder>()->label = "a2";
    h.frames(1);  // starts them
    Recorder::journal().clear();
    h.frames(1);
    EXPECT_EQ(Recorder::journal(),
              (std::vector<std::string>{"a1:step", "a2:step", "b1:step", "b2:step", "a1:frame", "a2:frame",
                                        "b1:frame", "b2:frame", "a1:after", "a2:after", "b1:after", "b2:after"}));
    a->setActive(false);
    b->getComponent<Recorder>()->setEnabled(false);
    Recorder::journal().clear();
    h.frames(1);
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"b2:step", "b2:frame", "b2:after"}));
}

}  // namespace
