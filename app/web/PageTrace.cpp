/*
 * Gathers characters into a line; with no put area set, each one comes through overflow(), and a
 * newline sends the line without itself.
 */
#include "PageTrace.h"

#include <emscripten.h>

namespace tb {

PageTrace::int_type PageTrace::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (c != '\n') {
        line_.push_back(traits_type::to_char_type(c));
        return c;
    }
    EM_ASM({ if (Module.tombikTraceLine) Module.tombikTraceLine(UTF8ToString($0)); }, line_.c_str());
    line_.clear();
    return c;
}

}  // namespace tb
