// Records what the sound server plays (the null sink's monitor, tests/e2e/sound_server.sh),
// mono 16-bit at 48 kHz, and when: the CLOCK_MONOTONIC time of the first sample, the clock
// the X server stamps its events with, so a sound's onset compares with a flash's.
// Usage: sound_recorder <out.wav> [--seconds S] [--source NAME] [--readings FILE]
// Records until SIGTERM or SIGINT, or for S seconds; prints "ready" once samples arrive.
// Writes <out.wav> and <out.wav>.time (key=value lines: first_sample_us, us_per_sample,
// and the fit's residual, jitter_rms_us and jitter_max_us); --readings FILE, every reading
// as "index us" lines, to look into a poor fit.
//
// Each small read (~5 ms) asks the server for the stream's timing, and its answer gives one
// point: which sample the sink was playing at the server's timestamp, from the stream's
// latency (for a monitor the sink's latency taken away: the sink hands a block to its
// monitor before it plays it). The server's own numbers at its own timestamp, not libpulse's
// interpolated pa_stream_get_latency at our "now": that one wanders by a millisecond or so
// (bench/sound_floor.sh shows it). A least-squares line through every point, sample index →
// time, averages the jitter of the single answers away.
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48'000;
// About 5 ms a read: enough points for the fit, few enough wake-ups.
constexpr std::uint32_t kFragmentBytes = kRate / 200 * sizeof(std::int16_t);
// A reading whose clock reads lie further apart than this was interrupted between them.
constexpr long long kMaxReadingUs = 200;

long long MonotonicUs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1'000;
}

struct Point {
    double index;  // the sample playing, possibly between two
    double us;
};

struct Recorder {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    std::vector<std::int16_t> samples;
    std::vector<Point> points;
    long long holes = 0;      // bytes the server had not and we filled with silence
    long long overflows = 0;  // times the server dropped what we did not read in time
    bool failed = false;
    bool ready = false;
    bool timingPending = false;
    std::string why;
};

void Fail(Recorder& r, const char* what) {
    r.failed = true;
    r.why = std::string(what) + ": " + pa_strerror(pa_context_errno(r.context));
    pa_threaded_mainloop_signal(r.loop, 0);
}

void OnContextState(pa_context* c, void* data) {
    auto& r = *static_cast<Recorder*>(data);
    auto state = pa_context_get_state(c);
    if (state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state)) {
        if (!PA_CONTEXT_IS_GOOD(state)) Fail(r, "the sound server");
        pa_threaded_mainloop_signal(r.loop, 0);
    }
}

void OnStreamState(pa_stream* s, void* data) {
    auto& r = *static_cast<Recorder*>(data);
    auto state = pa_stream_get_state(s);
    if (state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state)) {
        if (!PA_STREAM_IS_GOOD(state)) Fail(r, "the record stream");
        pa_threaded_mainloop_signal(r.loop, 0);
    }
}

void OnOverflow(pa_stream*, void* data) { ++static_cast<Recorder*>(data)->overflows; }

long long RealtimeUs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1'000;
}

// The server's answer: at its timestamp, the sink was playing the sample the server had
// queued for us last, less the sink's latency (a monitor gets each block as the sink takes
// it, ahead of its playing). The timestamp is the wall clock's; it becomes the monotonic
// clock's by the two clocks' difference read here, at once.
void OnTiming(pa_stream* s, int success, void* data) {
    auto& r = *static_cast<Recorder*>(data);
    r.timingPending = false;
    const pa_timing_info* info = success ? pa_stream_get_timing_info(s) : nullptr;
    if (!info || info->write_index_corrupt || !info->synchronized_clocks) return;
    long long before = MonotonicUs(), wall = RealtimeUs(), after = MonotonicUs();
    if (after - before > kMaxReadingUs) return;
    long long server = static_cast<long long>(info->timestamp.tv_sec) * 1'000'000 + info->timestamp.tv_usec;
    double playing = static_cast<double>(info->write_index) / sizeof(std::int16_t) +
                     (static_cast<double>(info->source_usec) - static_cast<double>(info->sink_usec)) * kRate / 1e6;
    r.points.push_back({playing, (before + after) / 2.0 - static_cast<double>(wall - server)});
}

void OnRead(pa_stream* s, size_t, void* data) {
    auto& r = *static_cast<Recorder*>(data);
    while (pa_stream_readable_size(s) > 0) {
        const void* bytes = nullptr;
        size_t length = 0;
        if (pa_stream_peek(s, &bytes, &length) < 0) return Fail(r, "reading");
        if (length == 0) break;
        auto count = length / sizeof(std::int16_t);
        if (bytes) {
            auto* first = static_cast<const std::int16_t*>(bytes);
            r.samples.insert(r.samples.end(), first, first + count);
        } else {
            r.samples.resize(r.samples.size() + count, 0);
            r.holes += static_cast<long long>(length);
        }
        pa_stream_drop(s);
    }
    // One question at a time, one a read: a point every few milliseconds.
    if (!r.timingPending) {
        if (pa_operation* o = pa_stream_update_timing_info(s, OnTiming, &r)) {
            r.timingPending = true;
            pa_operation_unref(o);
        }
    }
    if (!r.ready && !r.samples.empty()) {
        r.ready = true;
        std::puts("ready");
        std::fflush(stdout);
    }
}

struct Line {
    double at0 = 0, slope = 0;  // us at index 0, us a sample
};

// Least squares of us on index over the points kept; centred, as the times are ~1e12 µs.
Line Fit(const std::vector<Point>& points, const std::vector<bool>& kept) {
    double n = 0, mi = 0, mu = 0;
    for (size_t i = 0; i < points.size(); ++i)
        if (kept[i]) n += 1, mi += points[i].index, mu += points[i].us - points[0].us;
    mi /= n, mu /= n;
    double sii = 0, siu = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (!kept[i]) continue;
        double di = points[i].index - mi, du = points[i].us - points[0].us - mu;
        sii += di * di, siu += di * du;
    }
    Line line;
    line.slope = sii > 0 ? siu / sii : 1e6 / kRate;
    line.at0 = points[0].us + mu - line.slope * mi;
    return line;
}

void WriteLe(std::FILE* f, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xff), f);
}

bool WriteWave(const std::string& path, const std::vector<std::int16_t>& samples) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    std::fputs("RIFF", f);
    WriteLe(f, 36 + dataBytes, 4);
    std::fputs("WAVEfmt ", f);
    WriteLe(f, 16, 4);
    WriteLe(f, 1, 2);  // PCM
    WriteLe(f, 1, 2);  // mono
    WriteLe(f, kRate, 4);
    WriteLe(f, kRate * 2, 4);
    WriteLe(f, 2, 2);
    WriteLe(f, 16, 2);
    std::fputs("data", f);
    WriteLe(f, dataBytes, 4);
    for (auto sample : samples) WriteLe(f, static_cast<std::uint16_t>(sample), 2);
    return std::fclose(f) == 0;
}

int Usage() {
    std::fputs("usage: sound_recorder <out.wav> [--seconds S] [--source NAME] [--readings FILE]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, source = "@DEFAULT_MONITOR@", readings;
    double seconds = -1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (arg == "--source" && i + 1 < argc) {
            source = argv[++i];
        } else if (arg == "--readings" && i + 1 < argc) {
            readings = argv[++i];
        } else if (out.empty() && arg.rfind("--", 0) != 0) {
            out = arg;
        } else {
            return Usage();
        }
    }
    if (out.empty()) return Usage();

    // The stop signals are taken by sigtimedwait below: blocked here, before the mainloop's
    // thread starts, so that thread never receives them either.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    Recorder r;
    r.samples.reserve(static_cast<size_t>(kRate) * 120);
    r.loop = pa_threaded_mainloop_new();
    r.context = pa_context_new(pa_threaded_mainloop_get_api(r.loop), "sumflash sound recorder");
    pa_context_set_state_callback(r.context, OnContextState, &r);
    pa_threaded_mainloop_lock(r.loop);
    if (pa_threaded_mainloop_start(r.loop) < 0 ||
        pa_context_connect(r.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        std::fprintf(stderr, "sound_recorder: no sound server: %s\n", pa_strerror(pa_context_errno(r.context)));
        return 1;
    }
    while (!r.failed && pa_context_get_state(r.context) != PA_CONTEXT_READY) pa_threaded_mainloop_wait(r.loop);

    pa_sample_spec format{PA_SAMPLE_S16LE, kRate, 1};
    if (!r.failed) {
        r.stream = pa_stream_new(r.context, "recording", &format, nullptr);
        pa_stream_set_state_callback(r.stream, OnStreamState, &r);
        pa_stream_set_read_callback(r.stream, OnRead, &r);
        pa_stream_set_overflow_callback(r.stream, OnOverflow, &r);
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.fragsize = kFragmentBytes;
        auto flags = PA_STREAM_ADJUST_LATENCY;
        if (pa_stream_connect_record(r.stream, source.c_str(), &attr, flags) < 0) Fail(r, "recording");
        while (!r.failed && pa_stream_get_state(r.stream) != PA_STREAM_READY) pa_threaded_mainloop_wait(r.loop);
    }
    pa_threaded_mainloop_unlock(r.loop);
    if (r.failed) {
        std::fprintf(stderr, "sound_recorder: %s\n", r.why.c_str());
        return 1;
    }

    timespec wait{};
    timespec* limit = nullptr;
    if (seconds >= 0) {
        wait.tv_sec = static_cast<time_t>(seconds);
        wait.tv_nsec = static_cast<long>((seconds - std::floor(seconds)) * 1e9);
        limit = &wait;
    }
    // Either a stop signal or the time is up (EAGAIN); EINTR only from a stopped-and-continued
    // process, which keeps recording.
    while (sigtimedwait(&stops, nullptr, limit) < 0 && errno == EINTR) {
    }

    pa_threaded_mainloop_lock(r.loop);
    pa_stream_disconnect(r.stream);
    pa_threaded_mainloop_unlock(r.loop);
    pa_threaded_mainloop_stop(r.loop);
    pa_stream_unref(r.stream);
    pa_context_disconnect(r.context);
    pa_context_unref(r.context);
    pa_threaded_mainloop_free(r.loop);
    // What the loop's thread wrote is read from here on, the thread stopped.
    if (!WriteWave(out, r.samples)) {
        std::fprintf(stderr, "sound_recorder: cannot write %s: %s\n", out.c_str(), std::strerror(errno));
        return 1;
    }
    if (!readings.empty()) {
        if (std::FILE* f = std::fopen(readings.c_str(), "w")) {
            for (auto& p : r.points) std::fprintf(f, "%.0f %.1f\n", p.index, p.us);
            std::fclose(f);
        }
    }
    if (r.points.size() < 2) {
        std::fprintf(stderr, "sound_recorder: too short a recording to be timed (%zu readings)\n", r.points.size());
        return 1;
    }

    // The readings a preemption or a late timing update threw off lie far from the rest: one
    // fit, then one more without the points beyond five robust deviations of it.
    std::vector<bool> kept(r.points.size(), true);
    Line line = Fit(r.points, kept);
    std::vector<double> off;
    for (auto& p : r.points) off.push_back(std::fabs(p.us - (line.at0 + line.slope * p.index)));
    std::vector<double> sorted = off;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    double bound = 5 * 1.4826 * sorted[sorted.size() / 2] + 20;
    size_t dropped = 0;
    for (size_t i = 0; i < off.size(); ++i)
        if (off[i] > bound) kept[i] = false, ++dropped;
    if (r.points.size() - dropped >= 2) line = Fit(r.points, kept);
    else std::fill(kept.begin(), kept.end(), true), dropped = 0;
    double sum2 = 0, worst = 0;
    for (size_t i = 0; i < r.points.size(); ++i) {
        if (!kept[i]) continue;
        double d = r.points[i].us - (line.at0 + line.slope * r.points[i].index);
        sum2 += d * d, worst = std::max(worst, std::fabs(d));
    }
    double rms = std::sqrt(sum2 / static_cast<double>(r.points.size() - dropped));

    std::string timePath = out + ".time";
    std::FILE* f = std::fopen(timePath.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "sound_recorder: cannot write %s: %s\n", timePath.c_str(), std::strerror(errno));
        return 1;
    }
    std::fprintf(f, "first_sample_us=%.1f\nus_per_sample=%.9f\nrate_ppm=%.1f\nsamples=%zu\n", line.at0, line.slope,
                 (line.slope * kRate / 1e6 - 1) * 1e6, r.samples.size());
    std::fprintf(f, "readings=%zu\ndropped_readings=%zu\njitter_rms_us=%.1f\njitter_max_us=%.1f\n", r.points.size(),
                 dropped, rms, worst);
    std::fprintf(f, "overflows=%lld\nhole_bytes=%lld\n", r.overflows, r.holes);
    if (std::fclose(f) != 0) return 1;
    if (r.overflows > 0 || r.holes > 0) {
        std::fprintf(stderr, "sound_recorder: samples lost (%lld overflows, %lld bytes of holes): not timed\n",
                     r.overflows, r.holes);
        return 1;
    }
    return 0;
}
