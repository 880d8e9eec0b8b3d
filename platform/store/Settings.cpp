/*
 * Holds integers in a map and mirrors them to a JSON file through a FileWriter. load() fills the
 * map, setInt() and deleteKey() mark it dirty, and flushIfDue() calls save() once the interval has
 * passed. The outcome of a write comes back later through takeResult(), which marks the values
 * dirty again if the latest save failed. flushIfDue() has to be called regularly with a rising
 * clock, since it both starts the interval and collects results.
 */
#include "Settings.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unistd.h>

namespace tb {

namespace fs = std::filesystem;

namespace {

// A stored value the game can use: an integer that fits an int.
bool usable(const nlohmann::json& v) {
    // Unsigned values are tested first because a huge one would wrap when read as signed:
    // 18446744073709551615 would become -1 and pass.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    int64_t i = v.get<int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

constexpr size_t kSpareKeys = 32;
constexpr size_t kTextRoom = 8192;

// The key as a JSON string.
void appendQuoted(std::string& out, const std::string& key) {
    static const char* const kHex = "0123456789abcdef";
    out += '"';
    for (unsigned char ch : key) {
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (ch < 0x20) {
                // Other control bytes are written as two hex digits after the zeros, so 0x1f ends
                // in 1f.
                out += "\\u00";
                out += kHex[ch >> 4];
                out += kHex[ch & 15];
            } else {
                // Bytes from 0x80 up pass through unchanged, which keeps UTF-8 text whole.
                out += char(ch);
            }
        }
    }
    out += '"';
}

}  // namespace

Settings::Settings(fs::path file, std::function<void(const std::string&)> warn)
    : onWarning(std::move(warn)), file_(std::move(file)), writer_(std::make_unique<FileWriter>(file_)) {
    text_.reserve(kTextRoom);
    std::map<std::string, int> room;
    // Entries are made here and then extracted as nodes, so setInt() can insert a new key without
    // allocating a node. The placeholder keys are overwritten on use.
    for (size_t i = 0; i < kSpareKeys; ++i) room.emplace(std::to_string(i), 0);
    while (!room.empty()) spare_.push_back(room.extract(room.begin()));
    load();
}

Settings::~Settings() {
    // A moved-from object has no writer left to wait for.
    if (writer_) takeResult(writer_->wait());
}

void Settings::warn(const std::string& text) const {
    if (onWarning) onWarning(text);
}

// Keeps what could not be used for a look later, never over an earlier copy.
void Settings::setAside(const std::string& bytes, const std::string& why) const {
    for (int n = 0; n < 100; ++n) {
        fs::path aside = file_;
        aside += n == 0 ? ".corrupt" : ".corrupt." + std::to_string(n);
        int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a taken name leads to the next one, from .corrupt through .corrupt.1 up to
        // .corrupt.99. Any other failure is reported without a copy.
        if (fd < 0 && errno == EEXIST) continue;
        bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
        if (fd >= 0) ::close(fd);
        warn("settings file " + file_.string() + " " + why + (ok ? "; a copy is kept in " + aside.string() : ""));
        return;
    }
    warn("settings file " + file_.string() + " " + why);
}

void Settings::load() {
    values_.clear();
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    if (!fs::is_regular_file(file_, ec)) {
        warn("settings file " + file_.string() + " is not a file; progress cannot be kept");
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        warn("settings file " + file_.string() + " cannot be read; starting from defaults");
        return;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions off, bad syntax gives a discarded value, which is no object, so it takes the
    // same path as a file holding, say, an array.
    nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
    if (!j.is_object()) {
        setAside(bytes, "is corrupt; starting from defaults");
        fs::remove(file_, ec);
        return;
    }
    // One bad value costs only its own key: the rest of the player's progress stays.
    std::string dropped;
    for (auto& [k, v] : j.items()) {
        if (usable(v))
            values_[k] = v.get<int>();
        else
            dropped += std::string(dropped.empty() ? "" : ", ") + "\"" + k + "\"";
    }
    if (!dropped.empty()) setAside(bytes, "has unusable values under " + dropped + "; those keys read 0");
}

int Settings::getInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool Settings::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void Settings::setInt(const std::string& key, int value) {
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = value;
    } else if (!spare_.empty()) {
        auto node = std::move(spare_.back());
        spare_.pop_back();
        // A key may be changed only while its node is outside the map, so this comes before the
        // insert.
        node.key() = key;
        node.mapped() = value;
        values_.insert(std::move(node));
    } else {
        values_[key] = value;
    }
    // There is no clock here, so -1 asks the next flushIfDue() to stamp the time. Later changes
    // leave the stamp alone, so steady writing cannot put off the save.
    if (!dirty_) dirtySince_ = -1;
    dirty_ = true;
    if (onWrite) onWrite(key, value);
}

void Settings::deleteKey(const std::string& key) {
    // Removing an absent key causes no save.
    if (values_.erase(key)) {
        if (!dirty_) dirtySince_ = -1;
        dirty_ = true;
    }
}

// The same text as nlohmann's dump(1), without building a JSON document.
void Settings::save() {
    // submit() swaps buffers, so text_ still holds an earlier write's bytes here.
    text_.clear();
    text_ += '{';
    char number[16];
    for (auto& [k, v] : values_) {
        // A length of 1 means only the brace is there, so the first entry gets no comma.
        text_ += text_.size() == 1 ? "\n " : ",\n ";
        appendQuoted(text_, k);
        text_ += ": ";
        text_.append(number, std::to_chars(number, number + sizeof number, v).ptr);
    }
    text_ += values_.empty() ? "}\n" : "\n}\n";
    handedOver_ = writer_->submit(text_);
    handedAt_ = now_;
    dirty_ = false;
    if (onSave) onSave();
}

// A failed write leaves the old file in place and the values here; they count as unsaved again,
// from the moment they were handed over, so the retry comes on the same frame however long the
// disk took to refuse.
void Settings::takeResult(const FileWriter::Result& r) {
    // last() gives the same result again on each call; the number makes it count once.
    if (r.write <= seen_) return;
    seen_ = r.write;
    if (r.ok) {
        failing_ = false;
        return;
    }
    if (!failing_) warn("cannot save settings: " + r.error + "; trying again later");
    failing_ = true;
    // An older write's failure is ignored here because a newer one carries the same map. With the
    // default interval, a save handed over at 12 that fails is due again at 14.
    if (r.write == handedOver_ && !dirty_) {
        dirty_ = true;
        dirtySince_ = handedAt_;
    }
}

bool Settings::waitForWrites() {
    FileWriter::Result r = writer_->wait();
    takeResult(r);
    return r.ok;
}

void Settings::flushIfDue(double now, double interval) {
    now_ = now;
    // Results are taken before the dirty test, so a failed save can be retried in this same call
    // if its interval is already over.
    takeResult(writer_->last());
    if (!dirty_) return;
    if (dirtySince_ < 0) dirtySince_ = now;
    if (now - dirtySince_ >= interval) save();
}

}  // namespace tb
