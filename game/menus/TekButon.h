#pragma once
#include "platform/content/Registry.h"
#include "platform/core/Behaviour.h"

namespace tb {

class Collider2D;

// A plain touch button: grows while pressed, acts when the press is released on it.
// Subclasses choose the action.
class TekButon : public Behaviour {
public:
    static void describe(TypeBuilder<TekButon>&) {}
    void onStart() override;
    void onFrame() override;

    // The protocol's steps, for a scene or behaviour that drives the button from outside.
    void Basladi(Vec3 konum);
    void Surtundu();
    void UzakSurtundu();
    void Bitti(Vec3 konum);

protected:
    virtual void ButtReleased();

private:
    void Buyut();
    void Kucult();
    void mouseYolu();
    void dokunmaYolu();

    Vec3 wp3;
    Vec2 wp2;
    bool isButon = false;
    Vec3 Orjinalboy;
    int DokunmaID = -1;
    bool MouseDn = false;
    Ref<Collider2D> Coll2;
};

}  // namespace tb
