#pragma once
#include "../content/Assets.h"
#include "../content/Registry.h"
#include "../core/Component.h"

namespace tb {

// A sound that belongs to a scene object: music on a controller, the bang of a blast. It
// sounds only while its object is active; deactivating or destroying the object (and so
// leaving the scene) stops it.
class AudioSource : public Component {
public:
    static const char* kindName() { return "audio source"; }
    static void describe(TypeBuilder<AudioSource>& t) {
        t.field("clip", &AudioSource::clip)
            .field("loop", &AudioSource::loop)
            .field("playOnCreate", &AudioSource::playOnCreate)
            .field("volume", &AudioSource::volume);
    }

    ClipRef clip;
    bool loop = false;
    // Plays whenever the object comes alive: on creation and on every reactivation.
    bool playOnCreate = false;
    float volume = 1;

    // Starts the clip from its beginning (again, if it was playing). A source that is not
    // active plays nothing.
    void play();
    void stop();
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;
    void dumpExtra(nlohmann::json& out) const override;

private:
    int voice_ = -1;
    // What the voice plays, so a stop after the fields changed still names the right clip.
    ClipRef playing_;
    bool playingLoop_ = false;
};

}  // namespace tb
