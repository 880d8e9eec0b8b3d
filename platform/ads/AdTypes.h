#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tb {

// What an ad request carries: nothing, so the network picks any ad.
struct AdRequest {};

enum class AdSize { SmartBanner };  // the full screen width, height by screen size
enum class AdPosition { Bottom };

struct AdArgs {};

// What the network grants for a watched video, as it is configured for the ad unit.
struct AdReward {
    double amount = 0;
    std::string type;
};

// A list of handlers of one ad event. Handlers are raised on the game's main loop only.
template <class Sender, class Args>
class AdEvent {
public:
    using Handler = std::function<void(Sender&, const Args&)>;

    // Returns the id that detaches the handler again.
    int attach(Handler h) {
        handlers_.emplace_back(++lastId_, std::move(h));
        return lastId_;
    }
    void detach(int id) {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](auto& e) { return e.first == id; }),
                        handlers_.end());
    }
    size_t size() const { return handlers_.size(); }

    // A handler may detach itself or others while the event runs; those still get this call.
    void raise(Sender& sender, const Args& args) const {
        auto copy = handlers_;
        for (auto& e : copy) e.second(sender, args);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace tb
