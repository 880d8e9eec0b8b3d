// Renders sprites to PNG files and records their pixels-per-unit, pivots and sheets in sprites.json.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace art {

// A sprite's extent in world units around its pivot, y down (top < bottom).
struct Box {
    double left, top, right, bottom;
};

constexpr Box centred(double w, double h) { return {-w / 2, -h / 2, w / 2, h / 2}; }

class SpriteBook {
public:
    using Painter = std::function<void(cairo_t*)>;

    explicit SpriteBook(std::filesystem::path outDir);

    // Paints a sprite with the origin at its pivot, one cairo unit per world unit.
    void draw(const std::string& name, Box box, const Painter& paint, int ppu = 100);
    void sheet(const std::string& name, std::vector<std::string> members);
    void writeIndex() const;

    struct Entry {
        std::filesystem::path file;
        int ppu;
        double pivotX, pivotY;  // normalised, from the bottom-left corner
        int width, height;      // pixels
    };
    const std::map<std::string, Entry>& sprites() const { return sprites_; }

private:
    std::filesystem::path dir_;
    std::map<std::string, Entry> sprites_;
    std::map<std::string, std::vector<std::string>> sheets_;
};

}  // namespace art
