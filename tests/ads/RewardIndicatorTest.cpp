// The reward indicators and the remove-ads label.
#include <gtest/gtest.h>

#include <set>

#include "AdsHarness.h"
#include "game/ads/AdsCenter.h"
#include "game/ads/AdsRemover.h"
#include "game/ads/MenuANIMajax.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/ads/SystemLanguage.h"
#include "platform/render/TextLabel.h"

namespace {

using tb::AdsCenter;
using tbtest::AdsHarness;

// Builds an indicator from its template and looks up the two parts the tests read. ready() needs
// the spinner off and the icon on, while waiting() looks at the spinner alone, so an indicator
// with both parts off is neither.
struct Indicator {
    tb::Ref<tb::SceneObject> root, spinner, icon;
    explicit Indicator(tb::Engine& e) : root(e.instantiateTemplate("Odul")) {
        spinner = root->transform().find("Cerceve/rotater");
        icon = root->transform().find("ikon");
    }
    bool ready() const { return !spinner->activeSelf() && icon->activeSelf(); }
    bool waiting() const { return spinner->activeSelf(); }
};

TEST(MenuANIMajax, CreatedWhileAVideoIsLoadedShowsPlayAfterItsFirstFrame) {
    AdsHarness a;
    a.load("AnaMenu");
    a.h.frames(1);
    AdsCenter::instance->RewardLoadUzak();
    a.h.frames(1);
    // Marked after the test's own request and its frame, so the count below covers only what the
    // new indicator asks for.
    size_t m = a.mark();
    Indicator ind(*a.h.engine);
    a.h.frames(1);
    EXPECT_TRUE(ind.ready());
    EXPECT_EQ(a.count("reward_load", m), 0);
}

TEST(MenuANIMajax, CreatedWithoutAVideoAsksOnceAndTurnsWhenItLoads) {
    AdsHarness a("slow");
    a.load("AnaMenu");
    a.h.frames(1);
    size_t m = a.mark();
    Indicator ind(*a.h.engine);
    a.h.frames(1);
    EXPECT_EQ(a.count("reward_load", m), 1);
    EXPECT_TRUE(ind.waiting());
    // Half a second past the slow load time, so the check does not hang on the exact frame in
    // which the video arrives.
    a.seconds(tb::SimulatedAds::kSlowLoadSeconds + 0.5f);
    EXPECT_TRUE(ind.ready());

    // Enabled again it knows its spinner already and asks for nothing.
    m = a.mark();
    // Switching the root off and on enables the component a second time on the same object. The
    // fresh mark leaves out the request made at creation.
    ind.root->setActive(false);
    ind.root->setActive(true);
    a.h.frames(1);
    EXPECT_EQ(a.count("reward_load", m), 0);
}

TEST(MenuANIMajax, FakeLoadTurnsEveryIndicatorOnce) {
    AdsHarness a("never");
    a.load("AnaMenu");
    a.h.frames(1);
    Indicator one(*a.h.engine), two(*a.h.engine);
    a.h.frames(1);
    ASSERT_TRUE(one.waiting());
    // Both indicators must turn in the one frame after which the flag reads false again. If the
    // first to see the flag cleared it, the second would go on waiting.
    AdsCenter::instance->FakeLoad = true;
    a.h.frames(1);
    EXPECT_TRUE(one.ready());
    EXPECT_TRUE(two.ready());
    EXPECT_FALSE(AdsCenter::instance->FakeLoad);
    // Sends one indicator back to its spinner. It must still be waiting a frame later, which shows
    // that the spent flag no longer turns anything.
    two.root->getComponent<tb::MenuANIMajax>()->menuRewardDur();
    a.h.frames(1);
    EXPECT_TRUE(two.waiting());
}

TEST(AdsRemover, LabelFollowsTheSystemLanguage) {
    struct Row {
        const char* language;
        const char* text;
    };
    // German stands for a language without a text of its own: the label then keeps what the scene
    // gave it.
    const Row rows[] = {
        {"Turkish", "Bu oyunda görülen tüm reklamları yok et !"},
        {"Arabic", "إزالة جميع الإعلانات لهذه اللعبة !"},
        {"Chinese", "删除此游戏的所有广告！"},
        {"English", "Remove all ads from this game !"},
        {"German", "scene text"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.language);
        AdsHarness a;
        // Set before the scene loads, so the label meets this row's language from its first frame.
        tb::SystemLanguage::setOverride(r.language);
        a.load("AnaMenu");
        a.h.frames(1);
        EXPECT_EQ(a.h.engine->find("RemoveAds")->getComponent<tb::TextLabel>()->text, r.text);
        EXPECT_TRUE(a.logged(std::string(">>>>>> ") + r.language + " <<<<<<<<<<<"));
    }
}

TEST(AdsRemover, EveryLanguageHasItsOwnText) {
    const char* languages[] = {"Turkish", "Russian", "Spanish",    "French",    "Afrikaans", "Arabic",  "Basque",
                               "Belarusian", "Bulgarian", "Catalan", "Chinese", "English",   "Czech"};
    // A set drops duplicates, so its size reaches the 13 languages only if no two share a text.
    std::set<std::string> texts;
    for (const char* l : languages) {
        const char* t = tb::AdsRemover::textFor(l);
        ASSERT_NE(t, nullptr) << l;
        texts.insert(t);
        std::string s = t;
        // Chinese ends in the full-width mark with no space before it. The other languages end in
        // a space and a plain exclamation mark.
        if (std::string(l) == "Chinese")
            EXPECT_TRUE(s.ends_with("！") && !s.ends_with(" ！")) << l;
        else
            EXPECT_TRUE(s.ends_with(" !")) << l;
    }
    EXPECT_EQ(texts.size(), std::size(languages));
}

TEST(SystemLanguage, LocaleCodesMapToLanguageNames) {
    // Only the leading language part decides: region, script and encoding after it are ignored,
    // and so is upper case. A code that is not known gives "Unknown" rather than a null or the
    // code itself.
    const std::pair<const char*, const char*> rows[] = {
        {"tr", "Turkish"}, {"tr_TR", "Turkish"}, {"zh-Hans-CN", "Chinese"}, {"pt_BR.UTF-8", "Portuguese"},
        {"EN", "English"}, {"cs", "Czech"},      {"xx", "Unknown"},         {"", "Unknown"},
    };
    for (auto& [code, name] : rows) EXPECT_EQ(tb::SystemLanguage::fromLocale(code), name) << code;
    tb::SystemLanguage::setOverride("Basque");
    EXPECT_EQ(tb::SystemLanguage::name(), "Basque");
    // The override belongs to no object, so Basque would otherwise carry over into later tests in
    // the same process.
    tb::SystemLanguage::setOverride("");
}

}  // namespace
