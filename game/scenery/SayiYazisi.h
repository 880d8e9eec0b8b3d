#pragma once
#include <string>

namespace tb {

// A number as the shortest text that reads back the same (10, 2.5, 0.1), as the log shows it.
std::string sayiYazisi(float v);
// The same text written into [first, last) without the heap; returns where it ends.
char* sayiYaz(float v, char* first, char* last);

}  // namespace tb
