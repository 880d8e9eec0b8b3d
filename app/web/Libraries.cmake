# The libraries of the browser build: Debian's sources built for WebAssembly by
# scripts/web/setup.sh into one prefix (TOMBIK_WEB_PREFIX), found through their CMake packages.
if(NOT TOMBIK_WEB_PREFIX)
  message(FATAL_ERROR "TOMBIK_WEB_PREFIX: the prefix scripts/web/setup.sh prints")
endif()
# The game catches content errors. (Debian's Emscripten ships its C++ runtime prebuilt with
# JavaScript-based exception handling only, and its cache is frozen.)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Headers of the C++20 library that Emscripten's libc++ lacks or keeps elsewhere.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
# Clang 14 warns of typeid(*pointer), which is what the registry looks up; of a routine that
# starts its own next run (it waits first, so nothing recurses); and of coroutine types found
# through the header above.
add_compile_options(-Wno-potentially-evaluated-expression -Wno-infinite-recursion
  -Wno-deprecated-experimental-coroutine)
list(APPEND CMAKE_FIND_ROOT_PATH ${TOMBIK_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${TOMBIK_WEB_PREFIX})
# Ours, not the stand-ins Emscripten keeps for its downloadable ports.
foreach(pkg SDL2 SDL2_image SDL2_ttf SDL2_mixer box2d freetype harfbuzz)
  set(${pkg}_DIR ${TOMBIK_WEB_PREFIX}/lib/cmake/${pkg})
endforeach()
find_package(SDL2 REQUIRED CONFIG)
# SDL2_image decodes PNG with its built-in stb code, yet its package file still asks for libpng.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
# HarfBuzz's package names a thread library; the page runs on one thread and needs none.
add_library(Threads::Threads INTERFACE IMPORTED)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)

# The names the native build gets from pkg-config and Debian's nlohmann package.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)
# The setup links the header-only nlohmann headers into the prefix, away from the host's /usr/include.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${TOMBIK_WEB_PREFIX}/include)

# Content and art are packed into the page's file system at these paths.
set(TOMBIK_CONTENT_DIR /content)
set(TOMBIK_ART_DIR /art)
add_custom_target(tombik_art)
add_custom_target(tombik_sounds)
