#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"
#include "platform/render/SafeArea.h"

namespace tb {

// The controller of one level: its sounds and music, its four overlays (intro, pause, lose,
// win) and the pause button, plus the flags the whole game shares.
class KontrolerSc : public Behaviour {
public:
    static inline bool SesAcik = true;
    static inline bool GamePaused = false;
    static inline int ToplamYildiz = 0;

    bool MenuAcik = false;
    std::vector<ClipRef> Sesler;

    static void describe(TypeBuilder<KontrolerSc>& t);
    void onStart() override;
    void onFrame() override;
    void onAfterFrame() override;

    void SesVer(int SesNo);
    void OyunuDondur();
    void OyunDevam();
    void OyunuKazandi();
    void OyunuKazandiSES();
    void OyunuKaybetti();

    // The number left in a name once every `word` is taken out ("level12" -> 12); none when
    // the rest is not a plain decimal number.
    static std::optional<int> numberWithout(std::string_view name, std::string_view word);

private:
    void interstYukle();
    void Oranla();
    static void toCamera(SceneObject& overlay);
    bool onlyPaused() const;

    // The end of the level reached while the player looked at the pause menu; it opens when
    // play resumes, so a win is never lost to a pause.
    enum class Son { Yok, Kazandi, Kaybetti };
    Son bekleyenSon_ = Son::Yok;
    // The view the pause button was last fitted to: a resized window asks for a new fit.
    int oranlananW_ = 0, oranlananH_ = 0;
    float oranlananBoy_ = 0;  // the camera's view size it was fitted for
    SafeArea oranlananKenar_;  // and the screen edges kept by the system
    Vec3 oranlananYer_;        // and where the camera stood

    Ref<SceneObject> PauseMenu, PauseButt, LostMenu, NextMenu, OpenMenu;
};

// Shows the game-wide flags in the runner's dump.
void addLevelFlags(Engine& e);

}  // namespace tb
