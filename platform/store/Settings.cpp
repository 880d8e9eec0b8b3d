#include "Settings.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unistd.h>

namespace tb {

namespace fs = std::filesystem;

Settings::Settings(fs::path file, std::function<void(const std::string&)> warn)
    : onWarning(std::move(warn)), file_(std::move(file)) {
    load();
}

void Settings::load() {
    values_.clear();
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    bool ok = j.is_object();
    if (ok)
        for (auto& [k, v] : j.items()) ok = ok && v.is_number_integer();
    if (!ok) {
        // Keep the broken file for a look later, and start from defaults.
        fs::path aside = file_;
        aside += ".corrupt";
        fs::rename(file_, aside, ec);
        if (onWarning) onWarning("settings file " + file_.string() + " is corrupt; moved to " + aside.string());
        return;
    }
    for (auto& [k, v] : j.items()) values_[k] = v.get<int>();
}

int Settings::getInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool Settings::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void Settings::setInt(const std::string& key, int value) {
    values_[key] = value;
    if (!dirty_) dirtySince_ = -1;
    dirty_ = true;
    if (onWrite) onWrite(key, value);
}

void Settings::deleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

bool Settings::save() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) j[k] = v;
    std::string text = j.dump(1) + "\n";
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    fs::path tmp = file_;
    tmp += ".tmp";
    FILE* f = std::fopen(tmp.string().c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, file_, ec);
    if (ec) return false;
    dirty_ = false;
    if (onSave) onSave();
    return true;
}

void Settings::flushIfDue(double now, double interval) {
    if (!dirty_) return;
    if (dirtySince_ < 0) dirtySince_ = now;
    if (now - dirtySince_ >= interval) save();
}

}  // namespace tb
