/*
 * Fills the shared registry with scenery behaviours, each under a string equal to its class name.
 * The camera fit and the edge walls are plain functions shared by behaviours, so they have no
 * entry of their own.
 */
#include "SceneryRegistration.h"

#include "Bulutlar.h"
#include "EditorKenar4x3.h"
#include "FinalOnce.h"
#include "Goz.h"
#include "Goz2.h"
#include "Hikaye.h"
#include "HikayeBitti.h"
#include "HizaOranla.h"
#include "KameraGit.h"
#include "SamanYolu.h"
#include "SapanScript.h"
#include "SugarSugar.h"
#include "KarAlaniOranla.h"
#include "Winter.h"
#include "WinterTekKar.h"
#include "platform/content/Registry.h"

namespace tb {

// The string is the key and stands apart from the C++ name: renaming a class does not change it.
void registerSceneryComponents() {
    Registry& r = Registry::instance();
    r.add<HizaOranla>("HizaOranla");
    r.add<Hikaye>("Hikaye");
    r.add<SugarSugar>("SugarSugar");
    r.add<SapanScript>("SapanScript");
    r.add<KameraGit>("KameraGit");
    r.add<EditorKenar4x3>("EditorKenar4x3");
    r.add<HikayeBitti>("HikayeBitti");
    r.add<FinalOnce>("FinalOnce");
    r.add<Winter>("Winter");
    r.add<KarAlaniOranla>("KarAlaniOranla");
    r.add<WinterTekKar>("WinterTekKar");
    r.add<Bulutlar>("Bulutlar");
    r.add<Goz>("Goz");
    r.add<Goz2>("Goz2");
    r.add<SamanYolu>("SamanYolu");
}

}  // namespace tb
