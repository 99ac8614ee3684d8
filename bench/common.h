// Small helpers every benchmark program shares: the clock, order statistics, /proc.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <dirent.h>

namespace bench {

// Takes readings of the running process from the clocks and /proc, and boils sample lists down to
// single figures or writes them to a file. The two clocks give nanoseconds from no calendar date,
// so a reading has meaning as a difference from an earlier one of the same clock. The helpers keep
// no state between calls.
inline long long NowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Counts the time this thread spent running, not time asleep, so both ends of an interval must be
// read on the same thread.
inline long long ThreadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// The q-quantile (0..1) by nearest rank; 0 for no samples.
inline double Quantile(std::vector<double> v, double q)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Ten samples at q = 0.5 give ceil(5) - 1 = 4, the fifth smallest; q = 0 would give -1 and is
    // clamped to 0.
    const auto rank = size_t(std::clamp(std::ceil(q * double(v.size())) - 1, 0.0, double(v.size() - 1)));
    return v[rank];
}

inline double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 if missing.
inline long StatusKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == std::string(field) + ":") {
            long kb = -1;
            in >> kb;
            return kb;
        }
        // Skips the value and its unit, so the next word read is a key again.
        std::getline(in, key);
    }
    return -1;
}

// Threads of this process by name, e.g. {"Thread (pooled)": 4}.
inline std::map<std::string, int> ThreadNames()
{
    std::map<std::string, int> names;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.') continue;
            std::ifstream in(std::string("/proc/self/task/") + e->d_name + "/comm");
            std::string name;
            std::getline(in, name);
            ++names[name];
        }
        closedir(dir);
    }
    return names;
}

inline std::string ThreadSummary()
{
    std::string s;
    int total = 0;
    for (const auto& [name, n] : ThreadNames()) {
        total += n;
        if (!s.empty()) s += ", ";
        s += name + " ×" + std::to_string(n);
    }
    return std::to_string(total) + " (" + s + ")";
}

inline void WriteSamples(const std::string& path, const std::vector<double>& v)
{
    if (path.empty()) return;
    std::ofstream out(path);
    for (double x : v) out << x << '\n';
}

}  // namespace bench
