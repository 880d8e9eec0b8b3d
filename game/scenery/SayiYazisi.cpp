/*
 * Formats floats through std::to_chars, which ignores the locale and writes no terminating zero.
 */
#include "SayiYazisi.h"

#include <charconv>

namespace tb {

// Text that does not fit makes to_chars return `last`.
char* sayiYaz(float v, char* first, char* last) { return std::to_chars(first, last, v).ptr; }

std::string sayiYazisi(float v) {
    char buf[32];
    return std::string(buf, sayiYaz(v, buf, buf + sizeof buf));
}

}  // namespace tb
