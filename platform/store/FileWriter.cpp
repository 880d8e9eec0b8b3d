/*
 * Passes whole-file writes to one background thread and keeps the outcome of the latest. submit()
 * swaps the bytes into waiting_ under the mutex and wakes run(), which swaps them into writing_,
 * writes them with the lock released and leaves the result in last_. With no thread, or in a
 * forked child, writeHere() does the work at once and the result goes to here_, read without the
 * lock.
 */
#include "FileWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tb {

namespace fs = std::filesystem;

FileWriter::FileWriter(fs::path file) : file_(std::move(file)), tmp_(file_) {
    tmp_ += ".tmp";
    waiting_.reserve(kRoom);
    writing_.reserve(kRoom);
    start();
}

FileWriter::~FileWriter() {
    if (forkedCopy()) {
        (void)thread_.release();  // the thread lives on in the parent only
        return;
    }
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !waitingWrite_ && !busy_; });
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_) thread_->join();
}

void FileWriter::start() {
#ifndef __EMSCRIPTEN__
    // A page has no threads to spare and its files live in memory: it writes at once.
    threadPid_ = ::getpid();
    thread_ = std::make_unique<std::thread>([this] { run(); });
#endif
}

bool FileWriter::forkedCopy() const { return threadPid_ != 0 && threadPid_ != ::getpid(); }

uint64_t FileWriter::writeHere(const std::string& bytes) {
    std::string error = writeVia(file_, tmp_, bytes);
    here_ = {++submitted_, error.empty(), error};
    return here_.write;
}

uint64_t FileWriter::submit(std::string& bytes) {
    if (!thread_ || forkedCopy()) return writeHere(bytes);
    std::lock_guard lock(mutex_);
    // The caller gets back whatever waiting_ held. If write 4 still waits when 5 comes, its bytes
    // go back unwritten and only 5 gets a result.
    waiting_.swap(bytes);
    waitingWrite_ = ++submitted_;
    wake_.notify_one();
    return submitted_;
}

FileWriter::Result FileWriter::last() const {
    if (forkedCopy() || here_.write) return here_;
    std::lock_guard lock(mutex_);
    return last_;
}

FileWriter::Result FileWriter::wait() {
    // A forked child that has written nothing gets write 0 with ok true.
    if (forkedCopy() || here_.write) return here_;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waitingWrite_ && !busy_; });
    return last_;
}

void FileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waitingWrite_ || stop_; });
        // Stopping counts only when nothing waits, so a pending write is still done.
        if (!waitingWrite_) return;
        uint64_t write = waitingWrite_;
        // Cleared under the same lock that sets busy_, so wait() cannot see a false idle moment in
        // between.
        waitingWrite_ = 0;
        writing_.swap(waiting_);
        busy_ = true;
        lock.unlock();
        std::string error = writeVia(file_, tmp_, writing_);
        lock.lock();
        busy_ = false;
        last_ = {write, error.empty(), error};
        idle_.notify_all();
    }
}

std::string FileWriter::writeAtomically(const fs::path& file, const std::string& bytes) {
    fs::path tmp = file;
    tmp += ".tmp";
    return writeVia(file, tmp, bytes);
}

std::string FileWriter::writeVia(const fs::path& file, const fs::path& tmp, const std::string& bytes) {
    std::error_code ec;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The folder is made when it is missing (the first save, or one removed since).
    if (fd < 0 && errno == ENOENT && fs::create_directories(file.parent_path(), ec))
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return tmp.string() + ": " + std::strerror(errno);
    std::string error;
    for (size_t done = 0; done < bytes.size() && error.empty();) {
        // A write may take only part of the bytes, so the loop goes on from done. A count of zero
        // is reported as a full disk, or the loop could spin forever.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) done += size_t(n);
        else if (n < 0 && errno == EINTR) continue;
        else error = std::strerror(n < 0 ? errno : ENOSPC);
    }
    // The flush must come before the rename, or a power cut could leave the new name on incomplete
    // data.
    if (error.empty() && ::fsync(fd) != 0) error = std::strerror(errno);
    if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
    if (error.empty() && ::rename(tmp.c_str(), file.c_str()) != 0) error = std::strerror(errno);
    if (!error.empty()) {
        fs::remove(tmp, ec);
        return file.string() + ": " + error;
    }
    return "";
}

}  // namespace tb
