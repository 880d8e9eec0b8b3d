/*
 * Turns the command line of the headless runner into a SimOptions. parse walks the arguments once,
 * checks each value as it is read and throws UsageError at the first one it cannot accept. Rules
 * that involve several options, such as the run's length, wait until the loop has ended, so the
 * options may come in any order.
 */
#include "SimOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace tb {

namespace {

// T follows from the type of the limits: 0L and 100000000L read a long, 0.f and 2000.f a float.
// Both limits are themselves allowed.
template <class T>
T parseNumber(std::string_view opt, std::string_view text, T lo, T hi, const char* what) {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must use up the whole text, so "60fps" and an empty value fail. The range test is
    // written as a negation so that "nan", which from_chars accepts for floating types, fails as
    // well.
    if (ec != std::errc() || end != text.data() + text.size() || !(v >= lo && v <= hi))
        throw UsageError(std::string(opt) + ": expected " + what + ", got \"" + std::string(text) + "\"");
    return v;
}

}  // namespace

const char* SimOptions::usage() {
    return "usage: tombik-sim [--content DIR] [--data DIR] [--scene NAME] [--screen WxH] [--seed N] [--fps N]\n"
           "                  (--frames N | --seconds S) [--input FILE] [--set KEY=INT]... [--lang NAME]\n"
           "                  [--ads ready|slow|never] [--safe-area L,T,R,B] [--trace FILE|-] [--dump FILE|-]\n"
           "                  [--screenshot FILE]\n";
}

SimOptions SimOptions::parse(int argc, const char* const* argv) {
    SimOptions o;
    // -1 marks an option that was not given; it cannot be typed in, because both ranges start at
    // 0.
    long frames = -1;
    double seconds = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view opt = argv[i];
        // Ends the parsing at once: later arguments go unchecked and no run length is demanded.
        if (opt == "--help" || opt == "-h") {
            o.help = true;
            return o;
        }
        if (opt.substr(0, 2) != "--") throw UsageError("unexpected argument \"" + std::string(opt) + "\"");
        // Takes the next argument and moves i onto it, so each branch may call this only once. The
        // value is taken as it stands, even if it begins with "--".
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) throw UsageError(std::string(opt) + ": missing value");
            return argv[++i];
        };
        if (opt == "--content") {
            o.content = std::string(value());
        } else if (opt == "--data") {
            o.data = std::string(value());
        } else if (opt == "--scene") {
            o.scene = value();
            if (o.scene.empty()) throw UsageError("--scene: expected a scene name");
        } else if (opt == "--screen") {
            std::string_view v = value();
            size_t x = v.find('x');
            if (x == std::string_view::npos) throw UsageError("--screen: expected WxH, got \"" + std::string(v) + "\"");
            // "800x600" splits into 800 and 600; in "1x2x3" the second part is "2x3", which
            // parseNumber refuses.
            o.screenWidth = parseNumber(opt, v.substr(0, x), 1, 16384, "WxH with sides 1 to 16384");
            o.screenHeight = parseNumber(opt, v.substr(x + 1), 1, 16384, "WxH with sides 1 to 16384");
        } else if (opt == "--seed") {
            // T is named because the two limits have different types and could not be deduced to
            // one.
            o.seed = parseNumber<uint64_t>(opt, value(), 0, UINT64_MAX, "a non-negative integer");
        } else if (opt == "--fps") {
            o.fps = parseNumber(opt, value(), 1, 1000, "frames per second from 1 to 1000");
        } else if (opt == "--frames") {
            frames = parseNumber(opt, value(), 0L, 100000000L, "a frame count");
        } else if (opt == "--seconds") {
            seconds = parseNumber(opt, value(), 0.0, 1e6, "seconds");
        } else if (opt == "--input") {
            o.input = std::string(value());
        } else if (opt == "--set") {
            std::string_view v = value();
            // Splits at the first '=', so a key cannot contain one: "a=b=3" fails on the value
            // "b=3".
            size_t eq = v.find('=');
            if (eq == std::string_view::npos || eq == 0)
                throw UsageError("--set: expected KEY=INT, got \"" + std::string(v) + "\"");
            o.settings.emplace_back(std::string(v.substr(0, eq)),
                                    parseNumber(opt, v.substr(eq + 1), INT32_MIN, INT32_MAX, "KEY=INT"));
        } else if (opt == "--lang") {
            o.language = value();
            if (o.language.empty()) throw UsageError("--lang: expected a language name");
        } else if (opt == "--ads") {
            o.ads = value();
            if (o.ads != "ready" && o.ads != "slow" && o.ads != "never")
                throw UsageError("--ads: expected ready, slow or never, got \"" + o.ads + "\"");
        } else if (opt == "--safe-area") {
            std::string_view v = value();
            float edges[4];
            for (int k = 0; k < 4; ++k) {
                // The first three edges end at a comma and the last takes all that is left.
                // "0,44,0,34" gives 0, 44, 0 and 34, while a fifth number stays attached to the
                // fourth and is refused.
                const size_t comma = k < 3 ? v.find(',') : v.size();
                if (comma == std::string_view::npos)
                    throw UsageError("--safe-area: expected L,T,R,B in pixels, got \"" + std::string(argv[i]) + "\"");
                edges[k] = parseNumber(opt, v.substr(0, comma), 0.f, 2000.f, "L,T,R,B in pixels from 0 to 2000");
                v = k < 3 ? v.substr(comma + 1) : v;
            }
            o.safeArea = {edges[0], edges[1], edges[2], edges[3]};
        } else if (opt == "--trace") {
            o.trace = value();
        } else if (opt == "--dump") {
            o.dump = value();
        } else if (opt == "--screenshot") {
            o.screenshot = std::string(value());
        } else {
            throw UsageError("unknown option \"" + std::string(opt) + "\"");
        }
    }
    // The two sides are equal when both lengths were given or neither was.
    if ((frames < 0) == (seconds < 0)) throw UsageError("give exactly one of --frames N or --seconds S");
    // Worked out after the loop because --fps may follow --seconds: 1.5 seconds at 60 frames per
    // second make 90 frames.
    o.frames = frames >= 0 ? frames : std::lround(seconds * o.fps);
    // Sharing stdout would mix the trace with the dump and leave neither readable on its own.
    if (o.trace == "-" && o.dump == "-") throw UsageError("--trace and --dump cannot both write to stdout");
    return o;
}

}  // namespace tb
