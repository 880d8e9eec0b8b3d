/*
 * Renders sprites into PNG files and keeps what an index of them needs. draw() paints and records
 * one sprite, sheet() groups names that are already recorded, and writeIndex() saves both maps, so
 * it belongs after all the others. A repeated name, an unknown sheet member or a failed write
 * throws std::runtime_error.
 */
#include "SpriteBook.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace art {

SpriteBook::SpriteBook(std::filesystem::path outDir) : dir_(std::move(outDir) / "sprites") {
    std::filesystem::create_directories(dir_);
}

void SpriteBook::draw(const std::string& name, Box box, const Painter& paint, int ppu) {
    if (sprites_.contains(name)) throw std::runtime_error("sprite drawn twice: " + name);
    const int w = static_cast<int>(std::lround((box.right - box.left) * ppu));
    const int h = static_cast<int>(std::lround((box.bottom - box.top) * ppu));
    const double originX = -box.left * ppu;
    const double originY = -box.top * ppu;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // Translating before scaling keeps the offset in pixels: a 2.4 by 1.0 centred box at 100
    // pixels per unit has its origin at (120, 50).
    cairo_translate(cr, originX, originY);
    cairo_scale(cr, ppu, ppu);
    paint(cr);
    cairo_destroy(cr);

    const std::filesystem::path file = dir_ / (name + ".png");
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    // Released before the check so that the throw does not leak it.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(status));

    const double pivotX = -box.left / (box.right - box.left);
    // Measured from the bottom, which flips the y-down box: top -0.2 and bottom 0.8 give 0.8.
    const double pivotY = box.bottom / (box.bottom - box.top);
    sprites_[name] = {file, ppu, pivotX, pivotY, w, h};
}

void SpriteBook::sheet(const std::string& name, std::vector<std::string> members) {
    for (const std::string& m : members)
        if (!sprites_.contains(m)) throw std::runtime_error("sheet " + name + " names an undrawn sprite " + m);
    sheets_[name] = std::move(members);
}

void SpriteBook::writeIndex() const {
    nlohmann::json doc;
    doc["sprites"] = nlohmann::json::object();
    for (const auto& [name, e] : sprites_)
        doc["sprites"][name] = {{"ppu", e.ppu}, {"pivot", {e.pivotX, e.pivotY}}};
    doc["sheets"] = sheets_;
    const std::filesystem::path file = dir_ / "sprites.json";
    std::ofstream out(file, std::ios::binary);
    out << doc.dump(2) << '\n';
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace art
