/*
 * Saves a surface as PNG, through SDL_image on Emscripten and elsewhere through libpng, with
 * settings that favour speed.
 */
#include "PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#ifndef __EMSCRIPTEN__
#include <png.h>
#endif

namespace tb {

#ifdef __EMSCRIPTEN__

bool savePng(SDL_Surface* surface, const std::string& file) { return IMG_SavePNG(surface, file.c_str()) == 0; }

#else

namespace {

bool writeRows(std::FILE* f, SDL_Surface* rgba) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, where setjmp then returns nonzero; both structs
    // are freed and the caller closes the file.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(rgba->w), png_uint_32(rgba->h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    // Rows are stepped by pitch, since a surface may pad them beyond four bytes per pixel.
    for (int y = 0; y < rgba->h; ++y) png_write_row(png, static_cast<png_bytep>(rgba->pixels) + y * rgba->pitch);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool savePng(SDL_Surface* surface, const std::string& file) {
    // RGBA32 means bytes in R, G, B, A order on either endianness, as PNG expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    std::FILE* f = std::fopen(file.c_str(), "wb");
    bool ok = f && writeRows(f, rgba);
    // Closing flushes buffered data and can itself fail, so its result counts; it comes first in
    // the test so that it runs even after a failed write.
    if (f) ok = std::fclose(f) == 0 && ok;
    SDL_FreeSurface(rgba);
    return ok;
}

#endif

}  // namespace tb
