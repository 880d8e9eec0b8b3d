#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/store/Settings.h"

namespace tbtest {

// Stands in for the level state's start: takes a pending video bonus into its balls once.
struct BonusProbe : tb::Behaviour {
    static inline int grants = 0;
    int TopSayisi = 5;
    static void describe(tb::TypeBuilder<BonusProbe>& t) { t.field("TopSayisi", &BonusProbe::TopSayisi); }
    void onStart() override {
        tb::Settings& s = engine().settings();
        if (int bonus = s.getInt("RewardEkle"); bonus > 0) {
            TopSayisi += bonus;
            s.setInt("RewardEkle", 0);
            ++grants;
        }
    }
};

}  // namespace tbtest
