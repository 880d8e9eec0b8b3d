/*
 * Runs a program through the shell and hands back its exit code with all it wrote to stdout and
 * stderr. Both streams go by way of two files in the scratch folder, read once the program has
 * ended. The rest picks JSON out of the result.
 */
#include "SimRunner.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tbtest {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {
std::string quote(const std::string& s) {
    std::string q = "'";
    // Nothing escapes a quote inside single quotes, so each closes the string, adds \' and reopens
    // it: a'b becomes 'a'\''b'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
}  // namespace

SimRun runSim(const std::vector<std::string>& args, const fs::path& scratch) { return runProgram(TOMBIK_SIM, args, scratch); }

SimRun runProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& scratch) {
    std::string cmd = quote(program);
    for (auto& a : args) cmd += " " + quote(a);
    // The names are fixed, so runs sharing a scratch folder overwrite each other's files.
    fs::path out = scratch / "sim.stdout", err = scratch / "sim.stderr";
    cmd += " >" + quote(out.string()) + " 2>" + quote(err.string());
    SimRun r;
    int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(out);
    r.err = readFile(err);
    return r;
}

std::vector<nlohmann::json> SimRun::traceLines() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

const nlohmann::ordered_json* dumpObject(const nlohmann::ordered_json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

}  // namespace tbtest
