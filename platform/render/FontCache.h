#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace tb {

// Open fonts by file, and the choice of a font that can show a given text. Content may name
// its own font; when that font lacks a glyph of the text (or there is none), the first
// system font that has every glyph is used, so Arabic and Chinese labels never show boxes.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The best font for the text: the preferred file if it covers it, else a system font.
    // Null when no font can be opened at all.
    TTF_Font* pick(const std::string& preferredFile, const std::vector<uint32_t>& codepoints);
    // Prepares the font's shaping (script, direction) for the text about to be drawn.
    static void shapeFor(TTF_Font* font, const std::vector<uint32_t>& codepoints);

    static std::vector<uint32_t> decodeUtf8(const std::string& text);
    static const std::vector<std::string>& systemFonts();

private:
    TTF_Font* open(const std::string& file);
    static int missingGlyphs(TTF_Font* font, const std::vector<uint32_t>& codepoints);
    std::map<std::string, TTF_Font*> fonts_;  // null: the file could not be opened
    bool ready_ = false;
};

}  // namespace tb
