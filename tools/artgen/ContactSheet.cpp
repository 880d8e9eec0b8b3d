/*
 * Reads the PNG of each sprite in the book back from disk and pastes them, labelled, into one
 * picture. A first pass loads the images and lays them out in rows from left to right. The sheet
 * can only be created after that pass, because its height depends on where the last row ends. A
 * second pass paints each cell and releases its image.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace art {
namespace {

constexpr double kScreenPpu = 72;  // a 1280x720 screen shows 10 world units of height
constexpr int kSheetWidth = 1800;
constexpr int kPad = 14;
constexpr int kLabel = 16;

}  // namespace

void writeContactSheet(const SpriteBook& book, const std::filesystem::path& file) {
    struct Cell {
        std::string name;
        cairo_surface_t* image;
        double scale;
        int x, y, w, h;
    };
    std::vector<Cell> cells;
    int x = kPad, y = kPad, rowHeight = 0;
    for (const auto& [name, e] : book.sprites()) {
        cairo_surface_t* image = cairo_image_surface_create_from_png(e.file.c_str());
        if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot read " + e.file.string());
        const double scale = kScreenPpu / e.ppu;
        // The floor of 90 pixels widens only the cell, to give a small sprite's label some room;
        // the image keeps its scale.
        const int w = std::max(static_cast<int>(e.width * scale), 90), h = static_cast<int>(e.height * scale);
        if (x + w > kSheetWidth - kPad) {
            x = kPad;
            y += rowHeight + kLabel + kPad;
            rowHeight = 0;
        }
        cells.push_back({name, image, scale, x, y, w, h});
        x += w + kPad;
        rowHeight = std::max(rowHeight, h);
    }
    // The last row never goes through the wrap above, so its height is added here. An empty book
    // still gives 14 + 0 + 16 + 14 = 44 pixels.
    const int height = y + rowHeight + kLabel + kPad;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSheetWidth, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.62, 0.7, 0.8);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    for (const Cell& c : cells) {
        cairo_set_source_rgb(cr, 0.55, 0.63, 0.74);
        cairo_rectangle(cr, c.x, c.y, c.w, c.h);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, c.scale, c.scale);
        cairo_set_source_surface(cr, c.image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.1, 0.14, 0.22);
        cairo_move_to(cr, c.x, c.y + c.h + 12);
        cairo_show_text(cr, c.name.c_str());
        cairo_surface_destroy(c.image);
    }
    cairo_destroy(cr);
    // The status is kept until the sheet is freed, so the throw below does not leak it.
    const cairo_status_t status = cairo_surface_write_to_png(sheet, file.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace art
