// Launches programs in turn, each reporting through the start-up probe, and prints the
// median of each figure by the program's name:
//   bench_startup RUNS NAME PROGRAM [args] --- NAME PROGRAM [args] ...
// The first run of the first program only warms the caches and tells the others the window
// size.
#include "bench/common.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Runs one command with its stdout on a pipe, reads to the end, reaps the child and splits each
// line at its first '='. Lines without one are dropped, a repeated key keeps its last value, and a
// failed pipe or spawn gives an empty map.
std::map<std::string, std::string> RunOnce(const std::vector<std::string>& command)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const auto& s : command) argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    // Set right before the spawn, since the child inherits it through environ as its starting
    // instant.
    setenv("BENCH_T0_NS", std::to_string(bench::NowNs()).c_str(), 1);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or the read below would never see end of file.
    close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) output.append(buffer, size_t(n));
    close(pipeFds[0]);
    // Waiting only after the pipe is drained keeps a child with much output from blocking on a
    // full pipe.
    if (rc == 0) waitpid(pid, nullptr, 0);
    std::map<std::string, std::string> figures;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (const auto eq = line.find('='); eq != std::string::npos) figures[line.substr(0, eq)] = line.substr(eq + 1);
    return figures;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) return 2;
    const int runs = std::atoi(argv[1]);
    // Starts with one empty entry, so the first name needs no "---": "5 a ./a x --- b ./b" gives a
    // with {./a, x} and b with {./b}.
    std::vector<std::pair<std::string, std::vector<std::string>>> programs(1);
    for (int i = 2; i < argc; ++i) {
        const std::string s = argv[i];
        if (s == "---") programs.emplace_back();
        else if (programs.back().first.empty()) programs.back().first = s;
        else programs.back().second.push_back(s);
    }
    const auto warm = RunOnce(programs.front().second);
    if (warm.count("window")) setenv("BENCH_SIZE", warm.at("window").c_str(), 1);
    // Only the warming run above can see a layout set by the caller; the measured runs start
    // without it.
    unsetenv("BENCH_LAYOUT");
    std::map<std::string, std::vector<double>> values;
    std::map<std::string, std::string> texts;
    for (int i = 0; i < runs; ++i)
        for (const auto& [name, command] : programs)
            for (const auto& [key, value] : RunOnce(command)) {
                // These two are collected over the runs for a median; any other key keeps the text
                // of the last run that printed it.
                if (key == "startup_ms" || key == "rss_kb") values[name + "." + key].push_back(std::atof(value.c_str()));
                else texts[name + "." + key] = value;
            }
    for (const auto& [key, v] : values) std::cout << key << '=' << bench::Quantile(v, 0.5) << '\n';
    for (const auto& [key, t] : texts) std::cout << key << '=' << t << '\n';
    return 0;
}
