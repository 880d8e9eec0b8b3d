/*
 * Parses a JSON file as a stream of events and lists keys repeated within one object. The work has
 * to happen during parsing, because a finished JSON value holds each key once. Objects nest, so
 * each one opened goes on a stack, and key and value events act on the innermost. Findings are
 * added as objects close, so an inner object's lines come before its parent's.
 */
#include "DuplicateKeys.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace tb {

namespace {

using nlohmann::json;

// Reads the file event by event, keeping the keys seen in each open object and its name.
class KeyWatcher : public nlohmann::json_sax<json> {
public:
    std::vector<std::string> found;

    bool null() override { return value(""); }
    bool boolean(bool) override { return value(""); }
    bool number_integer(number_integer_t) override { return value(""); }
    bool number_unsigned(number_unsigned_t) override { return value(""); }
    bool number_float(number_float_t, const string_t&) override { return value(""); }
    bool string(string_t& s) override { return value(s); }
    bool binary(binary_t&) override { return value(""); }
    bool start_object(std::size_t) override {
        open_.push_back({});
        return true;
    }
    bool key(string_t& k) override {
        Object& o = open_.back();
        // A key written three times fails to insert twice, and so gives two lines.
        if (!o.keys.insert(k).second) o.twice.push_back(k);
        lastKey_ = k;
        return true;
    }
    bool end_object() override {
        Object o = std::move(open_.back());
        open_.pop_back();
        for (auto& k : o.twice)
            found.push_back("key \"" + k + "\" twice in " + (o.name.empty() ? "an object" : "\"" + o.name + "\""));
        lastKey_.clear();
        return true;
    }
    bool start_array(std::size_t) override {
        // Without this, the first string of "name": ["a", "b"] would be taken for the object's
        // name.
        lastKey_.clear();
        return true;
    }
    bool end_array() override { return true; }
    bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception& e) override {
        found.push_back("not valid JSON at byte " + std::to_string(pos) + ": " + e.what());
        return false;
    }

private:
    struct Object {
        std::set<std::string> keys;
        std::vector<std::string> twice;
        std::string name;  // its "name", or the "template" it copies
    };
    bool value(const std::string& s) {
        if (!open_.empty() && (lastKey_ == "name" || (lastKey_ == "template" && open_.back().name.empty())))
            open_.back().name = s;
        lastKey_.clear();
        return true;
    }
    std::vector<Object> open_;
    std::string lastKey_;
};

}  // namespace

std::vector<std::string> duplicateKeys(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {"cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    KeyWatcher w;
    // The returned flag is not needed: parse_error has already added its line, after those of the
    // objects closed before the error.
    json::sax_parse(text.str(), &w);
    return w.found;
}

}  // namespace tb
