#include "FileWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tb {

namespace fs = std::filesystem;

FileWriter::~FileWriter() {
    if (forkedCopy()) {
        (void)thread_.release();  // the thread lives on in the parent only
        return;
    }
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !waiting_ && !busy_; });
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_) thread_->join();
}

bool FileWriter::forkedCopy() const { return threadPid_ != 0 && threadPid_ != ::getpid(); }

uint64_t FileWriter::writeHere(const fs::path& file, const std::string& bytes) {
    std::string error = writeAtomically(file, bytes);
    here_ = {++submitted_, error.empty(), error};
    return here_.write;
}

uint64_t FileWriter::submit(fs::path file, std::string bytes) {
#ifdef __EMSCRIPTEN__
    // A page has no threads to spare and its files live in memory: the write is done at once.
    return writeHere(file, bytes);
#endif
    if (forkedCopy()) return writeHere(file, bytes);
    std::lock_guard lock(mutex_);
    waiting_ = Job{++submitted_, std::move(file), std::move(bytes)};
    if (!thread_) {
        threadPid_ = ::getpid();
        thread_ = std::make_unique<std::thread>([this] { run(); });
    }
    wake_.notify_one();
    return submitted_;
}

FileWriter::Result FileWriter::last() const {
    if (forkedCopy() || here_.write) return here_;
    std::lock_guard lock(mutex_);
    return last_;
}

FileWriter::Result FileWriter::wait() {
    if (forkedCopy() || here_.write) return here_;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !busy_; });
    return last_;
}

void FileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || stop_; });
        if (!waiting_) return;
        Job job = std::move(*waiting_);
        waiting_.reset();
        busy_ = true;
        lock.unlock();
        std::string error = writeAtomically(job.file, job.bytes);
        lock.lock();
        busy_ = false;
        last_ = {job.write, error.empty(), error};
        idle_.notify_all();
    }
}

std::string FileWriter::writeAtomically(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return tmp.string() + ": " + std::strerror(errno);
    std::string error;
    for (size_t done = 0; done < bytes.size() && error.empty();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) done += size_t(n);
        else if (n < 0 && errno == EINTR) continue;
        else error = std::strerror(n < 0 ? errno : ENOSPC);
    }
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
