#include "SayiYazisi.h"

#include <charconv>

namespace tb {

std::string sayiYazisi(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace tb
