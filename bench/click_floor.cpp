// The floor of sound timing: a bare PulseAudio client, no toolkit, that plays a click at
// exact CLOCK_MONOTONIC times, placed as a good client places sound: one stream kept
// playing, and each click put at the sample the stream's latency says will be heard then.
// bench/sound_floor.sh records it and measures each click against its time.
// Usage: click_floor [--count N] [--every-ms P] [--first-ms F] [--tlength-ms L]
//                    [--click in.wav] [--write-click out.wav] [--interpolated]
// The latency is the server's own answer to a timing query, stamped with the server's
// clock; --interpolated takes libpulse's interpolated pa_stream_get_latency instead, whose
// smoother wanders by a millisecond or more, to show what that costs.
// Prints each click's intended time (µs, CLOCK_MONOTONIC) on a line of its own before the
// first plays; on stderr, what went wrong (underruns, clicks placed late).
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48'000;
constexpr double kPi = 3.14159265358979323846;
// The time of sample 0 is the median of this many latest readings, so one reading thrown
// off by a preemption or a late timing update moves no click.
constexpr size_t kReadings = 15;

long long MonotonicUs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1'000;
}

// 8 ms sweeping from 800 Hz to 8 kHz under a Hann window: broadband, so its correlation has
// one sharp peak and the onset is found to a sample.
std::vector<std::int16_t> MakeClick() {
    constexpr int n = kRate * 8 / 1000;
    std::vector<std::int16_t> click(n);
    double f0 = 800, f1 = 8000, length = static_cast<double>(n) / kRate;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double phase = 2 * kPi * (f0 * t + (f1 - f0) * t * t / (2 * length));
        double window = 0.5 - 0.5 * std::cos(2 * kPi * (i + 0.5) / n);
        click[i] = static_cast<std::int16_t>(std::lround(16'000 * window * std::sin(phase)));
    }
    return click;
}

std::uint32_t Le(const std::string& b, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// A mono 16-bit PCM WAV file at kRate; empty when it is not one.
std::vector<std::int16_t> ReadWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return {};
    bool format = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        size_t size = Le(b, at + 4, 4), body = at + 8;
        if (body + size > b.size()) size = b.size() - body;
        if (id == "fmt ")
            format = size >= 16 && Le(b, body, 2) == 1 && Le(b, body + 2, 2) == 1 && Le(b, body + 4, 4) == kRate &&
                     Le(b, body + 14, 2) == 16;
        if (id == "data" && format) {
            std::vector<std::int16_t> samples(size / 2);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(Le(b, body + 2 * i, 2));
            return samples;
        }
        at = body + size + (size & 1);
    }
    return {};
}

bool WriteWave(const std::string& path, const std::vector<std::int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    auto le = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto data = static_cast<std::uint32_t>(samples.size() * 2);
    out << "RIFF";
    le(36 + data, 4);
    out << "WAVEfmt ";
    le(16, 4), le(1, 2), le(1, 2), le(kRate, 4), le(kRate * 2, 4), le(2, 2), le(16, 2);
    out << "data";
    le(data, 4);
    for (auto s : samples) le(static_cast<std::uint16_t>(s), 2);
    return static_cast<bool>(out);
}

struct Player {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    std::vector<std::int16_t> click;
    std::vector<long long> at;   // each click's time, µs
    std::vector<long long> put;  // the sample each was put at; -1 while not yet
    long long written = 0;       // samples written so far
    std::deque<double> readings;  // time of sample 0 by the latest readings, µs
    int underruns = 0;
    bool interpolated = false, timingPending = false;
    bool failed = false, done = false;
};

void AddReading(Player& p, double zeroUs) {
    p.readings.push_back(zeroUs);
    if (p.readings.size() > kReadings) p.readings.pop_front();
}

long long RealtimeUs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1'000;
}

// The server's answer: at its timestamp the sink took the sample at the read index, and
// plays it after the sink's latency. The timestamp is the wall clock's; it becomes the
// monotonic clock's by the two clocks' difference read here, at once.
void OnTiming(pa_stream* s, int success, void* data) {
    auto& p = *static_cast<Player*>(data);
    p.timingPending = false;
    const pa_timing_info* info = success ? pa_stream_get_timing_info(s) : nullptr;
    if (!info || !info->playing || info->read_index_corrupt || !info->synchronized_clocks) return;
    long long before = MonotonicUs(), wall = RealtimeUs(), after = MonotonicUs();
    if (after - before > 200) return;
    long long server = static_cast<long long>(info->timestamp.tv_sec) * 1'000'000 + info->timestamp.tv_usec;
    double serverMono = (before + after) / 2.0 - static_cast<double>(wall - server);
    AddReading(p, serverMono + static_cast<double>(info->sink_usec) -
                      static_cast<double>(info->read_index) / sizeof(std::int16_t) * 1e6 / kRate);
}

void Signal(Player& p) { pa_threaded_mainloop_signal(p.loop, 0); }

void OnContextState(pa_context* c, void* data) {
    auto& p = *static_cast<Player*>(data);
    auto state = pa_context_get_state(c);
    if (!PA_CONTEXT_IS_GOOD(state)) p.failed = true;
    if (state == PA_CONTEXT_READY || p.failed) Signal(p);
}

void OnStreamState(pa_stream* s, void* data) {
    auto& p = *static_cast<Player*>(data);
    auto state = pa_stream_get_state(s);
    if (!PA_STREAM_IS_GOOD(state)) p.failed = true;
    if (state == PA_STREAM_READY || p.failed) Signal(p);
}

void OnUnderflow(pa_stream*, void* data) {
    auto& p = *static_cast<Player*>(data);
    ++p.underruns;
    // The stream restarts later than where it stopped: what we knew of its clock is stale.
    p.readings.clear();
}

void OnWrite(pa_stream* s, size_t bytes, void* data) {
    auto& p = *static_cast<Player*>(data);
    if (p.interpolated) {
        // Sample `written` is heard after the stream's latency: its time, less its index's.
        pa_usec_t latency = 0;
        int negative = 0;
        long long before = MonotonicUs();
        bool timed = pa_stream_get_latency(s, &latency, &negative) == 0 && !negative;
        long long after = MonotonicUs();
        if (timed && after - before < 200)
            AddReading(p, (before + after) / 2.0 + static_cast<double>(latency) -
                              static_cast<double>(p.written) * 1e6 / kRate);
    } else if (!p.timingPending) {
        // One question at a time, one a write: an answer every few milliseconds.
        if (pa_operation* o = pa_stream_update_timing_info(s, OnTiming, &p)) {
            p.timingPending = true;
            pa_operation_unref(o);
        }
    }
    double zero = 0;
    bool placed = !p.readings.empty();
    if (placed) {
        std::vector<double> sorted(p.readings.begin(), p.readings.end());
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        zero = sorted[sorted.size() / 2];
    }

    auto count = static_cast<long long>(bytes / sizeof(std::int16_t));
    void* buffer = nullptr;
    size_t size = bytes;
    if (pa_stream_begin_write(s, &buffer, &size) < 0) {
        p.failed = true;
        return Signal(p);
    }
    count = std::min<long long>(count, static_cast<long long>(size / sizeof(std::int16_t)));
    auto* out = static_cast<std::int16_t*>(buffer);
    std::fill(out, out + count, std::int16_t{0});
    long long end = p.written + count, clickLength = static_cast<long long>(p.click.size());
    for (size_t i = 0; placed && i < p.at.size(); ++i) {
        if (p.put[i] < 0) {
            auto sample = std::llround((static_cast<double>(p.at[i]) - zero) * kRate / 1e6);
            if (sample >= end) continue;
            if (sample < p.written) {
                std::fprintf(stderr, "click_floor: click %zu placed %.1f ms late\n", i + 1,
                             static_cast<double>(p.written - sample) * 1e3 / kRate);
                sample = p.written;
            }
            p.put[i] = sample;
        }
        for (long long j = std::max(p.put[i], p.written); j < std::min(p.put[i] + clickLength, end); ++j)
            out[j - p.written] = p.click[static_cast<size_t>(j - p.put[i])];
    }
    pa_stream_write(s, out, static_cast<size_t>(count) * sizeof(std::int16_t), nullptr, 0, PA_SEEK_RELATIVE);
    p.written = end;
    if (!p.put.empty() && p.put.back() >= 0 && p.put.back() + clickLength + kRate / 5 <= p.written) {
        p.done = true;
        Signal(p);
    }
}

int Usage() {
    std::fputs("usage: click_floor [--count N] [--every-ms P] [--first-ms F] [--tlength-ms L] [--click in.wav] "
               "[--write-click out.wav] [--interpolated]\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int count = 20;
    double everyMs = 400, firstMs = 500, tlengthMs = 50;
    std::string clickIn, clickOut;
    bool interpolated = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--interpolated") {
            interpolated = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        if (arg == "--count") count = std::atoi(value);
        else if (arg == "--every-ms") everyMs = std::atof(value);
        else if (arg == "--first-ms") firstMs = std::atof(value);
        else if (arg == "--tlength-ms") tlengthMs = std::atof(value);
        else if (arg == "--click") clickIn = value;
        else if (arg == "--write-click") clickOut = value;
        else return Usage();
    }
    if (count < 1) return Usage();

    Player p;
    p.interpolated = interpolated;
    p.click = clickIn.empty() ? MakeClick() : ReadWave(clickIn);
    if (p.click.empty()) {
        std::fprintf(stderr, "click_floor: %s is not mono 16-bit PCM at %d Hz\n", clickIn.c_str(), kRate);
        return 1;
    }
    if (!clickOut.empty() && !WriteWave(clickOut, p.click)) {
        std::fprintf(stderr, "click_floor: cannot write %s\n", clickOut.c_str());
        return 1;
    }
    long long start = MonotonicUs();
    for (int i = 0; i < count; ++i) p.at.push_back(start + std::llround((firstMs + i * everyMs) * 1000));
    p.put.assign(p.at.size(), -1);
    for (auto t : p.at) std::printf("%lld\n", t);
    std::fflush(stdout);

    p.loop = pa_threaded_mainloop_new();
    p.context = pa_context_new(pa_threaded_mainloop_get_api(p.loop), "sumflash click floor");
    pa_context_set_state_callback(p.context, OnContextState, &p);
    pa_threaded_mainloop_lock(p.loop);
    if (pa_threaded_mainloop_start(p.loop) < 0 ||
        pa_context_connect(p.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        std::fprintf(stderr, "click_floor: no sound server: %s\n", pa_strerror(pa_context_errno(p.context)));
        return 1;
    }
    while (!p.failed && pa_context_get_state(p.context) != PA_CONTEXT_READY) pa_threaded_mainloop_wait(p.loop);
    if (!p.failed) {
        pa_sample_spec format{PA_SAMPLE_S16LE, kRate, 1};
        p.stream = pa_stream_new(p.context, "clicks", &format, nullptr);
        pa_stream_set_state_callback(p.stream, OnStreamState, &p);
        pa_stream_set_write_callback(p.stream, OnWrite, &p);
        pa_stream_set_underflow_callback(p.stream, OnUnderflow, &p);
        // A short buffer, as a program that plays what it decides late needs; refilled in
        // fragments of a fifth of it.
        pa_buffer_attr attr{};
        auto bytes = [](double ms) { return static_cast<std::uint32_t>(std::lround(ms * kRate / 1000) * 2); };
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = bytes(tlengthMs);
        attr.prebuf = static_cast<std::uint32_t>(-1);
        attr.minreq = bytes(tlengthMs / 5);
        attr.fragsize = static_cast<std::uint32_t>(-1);
        auto flags = interpolated ? static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING |
                                                                   PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY)
                                  : PA_STREAM_ADJUST_LATENCY;
        if (pa_stream_connect_playback(p.stream, nullptr, &attr, flags, nullptr, nullptr) < 0) p.failed = true;
    }
    while (!p.failed && !p.done) pa_threaded_mainloop_wait(p.loop);
    bool failed = p.failed;
    if (failed) std::fprintf(stderr, "click_floor: the sound server: %s\n", pa_strerror(pa_context_errno(p.context)));
    int underruns = p.underruns;
    pa_threaded_mainloop_unlock(p.loop);
    pa_threaded_mainloop_stop(p.loop);
    if (underruns > 0) std::fprintf(stderr, "click_floor: %d underruns\n", underruns);
    return failed ? 1 : 0;
}
