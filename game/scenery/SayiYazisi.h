#pragma once
#include <string>

namespace tb {

// A number as the shortest text that reads back the same (10, 2.5, 0.1), as the log shows it.
std::string sayiYazisi(float v);

}  // namespace tb
