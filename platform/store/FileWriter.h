#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <sys/types.h>

namespace tb {

// Writes whole files on a thread of its own, so a slow disk never holds up a frame. Each file
// is replaced atomically: a temporary file, flushed to the disk, then renamed over the old one.
// Writes run one at a time, in order; a write handed over while another waits replaces it,
// since it carries everything the waiting one did. Once warm, handing a write over makes
// nothing on the heap: the thread is there from the start and the byte buffers go round.
class FileWriter {
public:
    struct Result {
        uint64_t write = 0;  // the number submit() gave; 0 before any write finished
        bool ok = true;
        std::string error;
    };

    // Every write replaces `file`.
    explicit FileWriter(std::filesystem::path file);
    ~FileWriter();  // finishes the write in progress and the one waiting
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Hands the bytes over and gives back in `bytes` the room of an earlier write (its contents
    // are left over). Returns the number of this write.
    uint64_t submit(std::string& bytes);
    // The last finished write.
    Result last() const;
    // Blocks until nothing is waiting or in progress.
    Result wait();

    // The write itself, on the calling thread; "" or why it failed.
    static std::string writeAtomically(const std::filesystem::path& file, const std::string& bytes);

private:
    static constexpr size_t kRoom = 8192;  // bytes each buffer holds before it must grow
    // writeAtomically with the temporary file's name made already.
    static std::string writeVia(const std::filesystem::path& file, const std::filesystem::path& tmp,
                                const std::string& bytes);
    void start();
    void run();
    // A copy of the process made by fork() has no writer thread, and the lock may have been
    // held by it at the fork: such a copy writes on its own thread and never touches them.
    bool forkedCopy() const;
    uint64_t writeHere(const std::string& bytes);

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::filesystem::path file_, tmp_;
    std::string waiting_, writing_;
    uint64_t waitingWrite_ = 0;  // 0: nothing waits
    bool busy_ = false, stop_ = false;
    uint64_t submitted_ = 0;
    Result last_;
    std::unique_ptr<std::thread> thread_;  // started with the first write
    pid_t threadPid_ = 0;                   // the process that started it
    Result here_;                           // the last write done on the calling thread
};

}  // namespace tb
