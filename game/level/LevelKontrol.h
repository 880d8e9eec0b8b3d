#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"
#include "platform/render/TextLabel.h"

namespace tb {

// The level select's strip of level buttons and its star total.
class LevelKontrol : public Behaviour {
public:
    int ToplamLevel = 60;
    int GelinenLevel = 1;
    Ref<TextLabel> sayarText;

    static void describe(TypeBuilder<LevelKontrol>& t);
    void onCreate() override;
    void onFrame() override;

    void SandikGoster();
    void YildizArtir(int Say);

private:
    int Tumyildizlar = 0;
    int Toplanacakyildiz = 100;
};

}  // namespace tb
