#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace tb {

// Stored settings: integers under text keys, kept in one file in the player's data folder.
// A key never written reads 0. Writes are saved on the store's own schedule (flushIfDue) or
// at once by save(); the file is replaced atomically so a kill never leaves it half written.
class Settings {
public:
    // Loads the file; a corrupt one is moved aside and reported through onWarning.
    explicit Settings(std::filesystem::path file, std::function<void(const std::string&)> warn = {});
    int getInt(const std::string& key) const;
    bool hasKey(const std::string& key) const;
    void setInt(const std::string& key, int value);
    void deleteKey(const std::string& key);
    bool save();
    // Saves when there are unsaved writes and `interval` seconds have passed since the first.
    void flushIfDue(double now, double interval = 2.0);
    bool dirty() const { return dirty_; }
    const std::map<std::string, int>& all() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

    // Observers for the trace: a write (key, value) and a save.
    std::function<void(const std::string&, int)> onWrite;
    std::function<void()> onSave;
    // Told about a corrupt file moved aside.
    std::function<void(const std::string&)> onWarning;
    void load();

private:
    std::filesystem::path file_;
    std::map<std::string, int> values_;
    bool dirty_ = false;
    double dirtySince_ = -1;
};

}  // namespace tb
