#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace tb {

namespace forking {

inline void writeAll(int fd, const std::string& s) {
    for (size_t done = 0; done < s.size();) {
        ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

inline std::string readAll(int fd) {
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    return out;
}

}  // namespace forking

// Runs work(i) for every i below n, each in a child forked from this process (so it starts from
// this process's position of the level), at most `jobs` at a time; returns what each wrote.
template <class F>
std::vector<std::string> forked(size_t n, int jobs, F work) {
    std::vector<std::string> out(n);
    std::map<pid_t, std::pair<size_t, int>> running;
    size_t next = 0;
    std::fflush(stdout);
    std::cout.flush();
    while (next < n || !running.empty()) {
        while (next < n && int(running.size()) < jobs) {
            int p[2];
            if (::pipe(p) != 0) break;
            pid_t pid = ::fork();
            if (pid == 0) {
                ::close(p[0]);
                forking::writeAll(p[1], work(next));
                ::_exit(0);
            }
            ::close(p[1]);
            if (pid < 0) {
                ::close(p[0]);
                break;
            }
            running[pid] = {next++, p[0]};
        }
        if (running.empty()) break;
        // Each child writes less than a pipe holds, so reading after it ends cannot block it.
        int status = 0;
        pid_t pid = ::waitpid(-1, &status, 0);
        auto it = running.find(pid);
        if (it == running.end()) continue;
        out[it->second.first] = forking::readAll(it->second.second);
        ::close(it->second.second);
        running.erase(it);
    }
    return out;
}


// The game keeps a few flags in statics (paused, stars of the level) that outlive one play, so
// every play of a tool that plays more than one runs in a process of its own.
template <class F>
std::string inChild(F work) {
    return forked(1, 1, [&](size_t) { return work(); })[0];
}

}  // namespace tb
