#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tb {

// Every key written twice in one JSON object of the file (a JSON reader keeps only one of
// them, so the other value is silently lost), each as "key \"K\" twice in OBJECT".
// A file that is not valid JSON gives one line saying so.
std::vector<std::string> duplicateKeys(const std::filesystem::path& file);

}  // namespace tb
