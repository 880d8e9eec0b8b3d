#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FileWriter.h"

namespace tb {

// Stored settings: integers under text keys, kept in one file in the player's data folder.
// A key never written reads 0. Writes are saved on the store's own schedule (flushIfDue) or
// at once by save(); the file is replaced atomically so a kill never leaves it half written.
// The disk work runs on the writer's thread; everything else stays on the caller's.
class Settings {
public:
    // Loads the file; what cannot be used in it is set aside and reported through onWarning.
    explicit Settings(std::filesystem::path file, std::function<void(const std::string&)> warn = {});
    ~Settings();  // waits for the last write
    Settings(Settings&&) = default;
    Settings& operator=(Settings&&) = default;

    int getInt(const std::string& key) const;
    bool hasKey(const std::string& key) const;
    void setInt(const std::string& key, int value);
    void deleteKey(const std::string& key);
    // Hands the values to the writer; each save is on the disk before the next one starts.
    void save();
    // Saves when there are unsaved writes and `interval` seconds have passed since the first;
    // a failed write is told once and tried again on the same schedule.
    void flushIfDue(double now, double interval = 2.0);
    // Waits for the writes handed over so far; false if the last one failed.
    bool waitForWrites();
    bool dirty() const { return dirty_; }
    const std::map<std::string, int>& all() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

    // Observers for the trace: a write (key, value) and a save handed to the writer.
    std::function<void(const std::string&, int)> onWrite;
    std::function<void()> onSave;
    // Told about a file or a value that could not be used, and about a save that failed.
    std::function<void(const std::string&)> onWarning;
    void load();

private:
    void warn(const std::string& text) const;
    void setAside(const std::string& bytes, const std::string& why) const;
    void takeResult(const FileWriter::Result& r);

    std::filesystem::path file_;
    std::map<std::string, int> values_;
    bool dirty_ = false;
    double dirtySince_ = -1;
    double now_ = -1, handedAt_ = -1;  // the clock of the last flushIfDue, and of the last save
    uint64_t handedOver_ = 0, seen_ = 0;
    bool failing_ = false;
    std::unique_ptr<FileWriter> writer_;
    // Saving and storing a new key make nothing on the heap in play: the file's text is written
    // into kept room, and a new key takes one of the spare entries.
    std::string text_;
    std::vector<std::map<std::string, int>::node_type> spare_;
};

}  // namespace tb
