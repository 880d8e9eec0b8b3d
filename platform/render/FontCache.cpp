/*
 * Turns text into code points, picks a font file by counting the glyphs it lacks for them, and
 * sets that font's script and direction before drawing. Fonts are opened on demand and kept in one
 * map until the cache is destroyed, so callers borrow the pointers and must not close them. A
 * caller decodes first, then picks, then shapes.
 */
#include "FontCache.h"

#include <SDL_ttf.h>

#include <filesystem>

namespace tb {

namespace {

enum class Script { Latin, Arabic, Hebrew, Cyrillic, Han };

bool in(uint32_t c, uint32_t lo, uint32_t hi) { return c >= lo && c <= hi; }

// Arabic or Hebrew anywhere decides at once, since it needs right-to-left layout. Otherwise Han
// wins over Cyrillic, and Cyrillic over Latin, wherever they stand in the text.
Script scriptOf(const std::vector<uint32_t>& cps) {
    Script s = Script::Latin;
    for (uint32_t c : cps) {
        if (in(c, 0x0600, 0x06FF) || in(c, 0x0750, 0x077F) || in(c, 0xFB50, 0xFDFF) || in(c, 0xFE70, 0xFEFF))
            return Script::Arabic;
        if (in(c, 0x0590, 0x05FF)) return Script::Hebrew;
        // Kana and Hangul count as Han here too.
        if (in(c, 0x3040, 0x30FF) || in(c, 0x3400, 0x9FFF) || in(c, 0xAC00, 0xD7AF)) s = Script::Han;
        else if (in(c, 0x0400, 0x04FF) && s == Script::Latin) s = Script::Cyrillic;
    }
    return s;
}

}  // namespace

FontCache::FontCache() { ready_ = TTF_Init() == 0; }

// Fonts must be closed before the library shuts down.
FontCache::~FontCache() {
    for (auto& [file, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

const std::vector<std::string>& FontCache::systemFonts() {
    // Debian's DejaVu and Noto first; then the families phones ship, for ports.
    static const std::vector<std::string> files = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/system/fonts/Roboto-Regular.ttf",
        "/system/fonts/NotoNaskhArabic-Regular.ttf",
        "/system/fonts/NotoSansCJK-Regular.ttc",
    };
    return files;
}

TTF_Font* FontCache::open(const std::string& file) {
    // A null entry is a remembered failure, so a missing file is looked for only once.
    if (auto it = fonts_.find(file); it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    std::error_code ec;
    // The size is only a starting one; the painter sets its own before it renders.
    if (ready_ && std::filesystem::is_regular_file(file, ec)) f = TTF_OpenFont(file.c_str(), 32);
    fonts_[file] = f;
    return f;
}

int FontCache::missingGlyphs(TTF_Font* font, const std::vector<uint32_t>& codepoints) {
    int missing = 0;
    // Spaces and control characters such as line breaks need no glyph.
    for (uint32_t c : codepoints)
        if (c > ' ' && !TTF_GlyphIsProvided32(font, c)) ++missing;
    return missing;
}

TTF_Font* FontCache::pick(const std::string& preferredFile, const std::vector<uint32_t>& codepoints) {
    TTF_Font* best = nullptr;
    int bestMissing = 0;
    auto consider = [&](const std::string& file) {
        TTF_Font* f = open(file);
        if (!f) return false;
        int m = missingGlyphs(f, codepoints);
        // Strictly fewer, so on a tie the earlier file wins and the preferred font keeps its
        // place.
        if (!best || m < bestMissing) {
            best = f;
            bestMissing = m;
        }
        return m == 0;
    };
    if (!preferredFile.empty() && consider(preferredFile)) return best;
    for (auto& file : systemFonts())
        if (consider(file)) return best;
    // No font covers the whole text: the one lacking the fewest glyphs, or null if none opened.
    return best;
}

// The font is shared between texts and keeps these settings, so Latin sets its own too instead of
// inheriting right-to-left from an earlier Arabic label.
void FontCache::shapeFor(TTF_Font* font, const std::vector<uint32_t>& codepoints) {
    // Without HarfBuzz these calls fail and the text is simply laid out left to right.
    switch (scriptOf(codepoints)) {
        case Script::Arabic:
            TTF_SetFontScriptName(font, "Arab");
            TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
            break;
        case Script::Hebrew:
            TTF_SetFontScriptName(font, "Hebr");
            TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
            break;
        case Script::Han:
            TTF_SetFontScriptName(font, "Hani");
            TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
            break;
        case Script::Cyrillic:
            TTF_SetFontScriptName(font, "Cyrl");
            TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
            break;
        case Script::Latin:
            TTF_SetFontScriptName(font, "Latn");
            TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
            break;
    }
}

std::vector<uint32_t> FontCache::decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char b = s[i];
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + size_t(len) > n) {
            out.push_back(0xFFFD);  // a broken byte shows as the replacement mark, not as garbage
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: for C3 A9, C3 & 1F is 3, and (3 << 6) | 29 gives E9.
        uint32_t c = len == 1 ? b : (b & (0x7F >> len));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((s[i + size_t(k)] & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (s[i + size_t(k)] & 0x3F);
        }
        out.push_back(ok ? c : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so C3 41 yields the replacement mark
        // and then a readable A.
        i += ok ? size_t(len) : 1;
    }
    return out;
}

}  // namespace tb
