// Sound out over PulseAudio (PipeWire serves the same API): one playback stream, opened and
// fed by a thread of our own running PulseAudio's main loop. PulseAudio rather than Qt
// Multimedia because the server tells which sample its device plays when, and QAudioSink
// tells no latency at all; a sound is placed by that.
//
// The asynchronous API rather than the simple one: the server asks for each chunk when its
// buffer has room, its timing answers come stamped with its own clock (the simple API has
// only libpulse's interpolated latency), and the connection can refuse to autospawn a
// server, which the simple API cannot say.
#include "framework/backend.h"

#include "framework/edge.h"

#include <QByteArray>
#include <QString>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::backend {
namespace {

// A short buffer keeps a sound queued late close to its start; the server asks for more
// each time a request's worth has played.
constexpr long long kTargetUs = 25'000;
constexpr long long kRequestUs = 5'000;
// After a failure, how long before asking for the output opens it again (the server may
// have been restarted).
constexpr long long kRetryUs = 2'000'000;
constexpr pa_usec_t kOpenTimeoutUs = 5'000'000;
// The readings of the stream's clock a sound is placed by (one a request), and how long a
// reading may take before it is distrusted.
constexpr std::size_t kReadings = 15;
constexpr long long kClockReadUs = 200;

constexpr std::uint32_t BytesFor(long long us) { return std::uint32_t(us * kSoundRate / 1'000'000 * 2); }

std::u16string ServerWords(int error)
{
    const char* words = pa_strerror(error);
    return words ? QString::fromUtf8(words).toStdU16String() : std::u16string();
}

struct Queued {
    SoundSamples samples;
    long long startUs;
    long long dropIfLateUs;
    std::size_t next = 0;  // the next sample to play, once started
    bool started = false;
};

class PulseOutput {
public:
    static PulseOutput& Instance()
    {
        static PulseOutput output;
        return output;
    }

    ~PulseOutput()
    {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
            if (m_loop) pa_mainloop_wakeup(m_loop);
        }
        if (m_thread.joinable()) m_thread.join();
    }

    SoundOutState State(std::u16string& why)
    {
        std::lock_guard lock(m_mutex);
        OpenIfDue();
        if (m_state == SoundOutState::Unavailable) why = m_why;
        return m_state;
    }

    long long Play(const SoundSamples& samples, long long startUs, long long dropIfLateUs)
    {
        if (!samples) return -1;
        std::lock_guard lock(m_mutex);
        OpenIfDue();
        const long long now = SteadyNowUs();
        switch (m_state) {
        case SoundOutState::Unavailable:
            return -1;
        case SoundOutState::Opening:
            // Whatever could only be dropped need not wait for the server.
            std::erase_if(m_sounds, [now](const Queued& sound) {
                return sound.dropIfLateUs >= 0 && now - sound.startUs > sound.dropIfLateUs;
            });
            m_sounds.push_back({samples, startUs, dropIfLateUs});
            return startUs;
        case SoundOutState::Ready:
            break;
        }
        // The earliest a sound can start: the next chunk, as the last one written places it;
        // a stream that has drained starts what it is given after its target buffer.
        const long long earliest = m_nextHeardUs >= now ? m_nextHeardUs : now + kTargetUs;
        const long long heard = std::max(startUs, earliest);
        if (dropIfLateUs >= 0 && heard - startUs > dropIfLateUs) return -1;
        m_sounds.push_back({samples, startUs, dropIfLateUs});
        return heard;
    }

    void Stop()
    {
        std::lock_guard lock(m_mutex);
        m_sounds.clear();
    }

private:
    PulseOutput() = default;

    // Under m_mutex. The first call starts the thread; after a failure, a call a while later
    // tries again, once the last thread is done.
    void OpenIfDue()
    {
        if (m_quit) return;
        if (m_thread.joinable()) {
            const bool retry = m_state == SoundOutState::Unavailable && m_threadDone && SteadyNowUs() - m_failedAtUs >= kRetryUs;
            if (!retry) return;
            m_thread.join();  // it has only its return left
        }
        m_state = SoundOutState::Opening;
        m_why.clear();
        m_threadDone = false;
        m_nextHeardUs = -1;
        m_name = QString::fromStdU16String(edge::ApplicationName()).toUtf8();
        m_thread = std::thread([this] { Run(); });
    }

    void Run()
    {
        m_written = 0;
        m_readings = m_nextZero = 0;
        m_clockAsked = false;
        pa_mainloop* loop = pa_mainloop_new();
        if (!loop) {
            Fail(PA_ERR_INTERNAL);
            Finish(nullptr);
            return;
        }
        {
            std::lock_guard lock(m_mutex);
            m_loop = loop;
        }
        const char* name = m_name.isEmpty() ? "Sumflash" : m_name.constData();
        m_context = pa_context_new(pa_mainloop_get_api(loop), name);
        if (!m_context) {
            Fail(PA_ERR_INTERNAL);
        } else {
            pa_context_set_state_callback(m_context, OnContextState, this);
            // A server that takes the connection and never answers would keep us opening.
            m_openTimeout = pa_context_rttime_new(m_context, pa_rtclock_now() + kOpenTimeoutUs, OnOpenTimeout, this);
            // A server is the session's to start, never ours; PULSE_SERVER and the client's
            // configuration say where it is.
            if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
                Fail(pa_context_errno(m_context));
        }
        while (Running() && pa_mainloop_iterate(loop, 1, nullptr) >= 0) {
        }
        if (m_stream) {
            pa_stream_set_write_callback(m_stream, nullptr, nullptr);
            pa_stream_set_underflow_callback(m_stream, nullptr, nullptr);
            pa_stream_set_state_callback(m_stream, nullptr, nullptr);
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
            m_stream = nullptr;
        }
        if (m_openTimeout) {
            pa_mainloop_get_api(loop)->time_free(m_openTimeout);
            m_openTimeout = nullptr;
        }
        if (m_context) {
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
            m_context = nullptr;
        }
        Finish(loop);
    }

    void Finish(pa_mainloop* loop)
    {
        {
            std::lock_guard lock(m_mutex);
            m_loop = nullptr;
            m_threadDone = true;
        }
        if (loop) pa_mainloop_free(loop);
    }

    bool Running()
    {
        std::lock_guard lock(m_mutex);
        return !m_quit && m_state != SoundOutState::Unavailable;
    }

    void Fail(int error)
    {
        std::lock_guard lock(m_mutex);
        if (m_state == SoundOutState::Unavailable) return;
        m_state = SoundOutState::Unavailable;
        m_why = ServerWords(error);
        m_failedAtUs = SteadyNowUs();
        m_sounds.clear();
    }

    static void OnOpenTimeout(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* self)
    {
        auto& output = *static_cast<PulseOutput*>(self);
        api->time_free(event);
        output.m_openTimeout = nullptr;
        bool opening = false;
        {
            std::lock_guard lock(output.m_mutex);
            opening = output.m_state == SoundOutState::Opening;
        }
        if (opening) output.Fail(PA_ERR_TIMEOUT);
    }

    static void OnContextState(pa_context* context, void* self)
    {
        auto& output = *static_cast<PulseOutput*>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            output.OpenStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            output.Fail(pa_context_errno(context));
            break;
        default:
            break;
        }
    }

    void OpenStream()
    {
        const pa_sample_spec format{PA_SAMPLE_S16NE, std::uint32_t(kSoundRate), 1};
        m_stream = pa_stream_new(m_context, "Sound", &format, nullptr);
        if (!m_stream) {
            Fail(pa_context_errno(m_context));
            return;
        }
        pa_stream_set_state_callback(m_stream, OnStreamState, this);
        pa_stream_set_write_callback(m_stream, OnWrite, this);
        pa_stream_set_underflow_callback(m_stream, OnUnderflow, this);
        pa_buffer_attr attr{};
        attr.maxlength = std::numeric_limits<std::uint32_t>::max();
        attr.tlength = BytesFor(kTargetUs);
        attr.prebuf = std::numeric_limits<std::uint32_t>::max();
        attr.minreq = BytesFor(kRequestUs);
        attr.fragsize = std::numeric_limits<std::uint32_t>::max();
        // The target is the whole latency, the device's included.
        const auto flags = PA_STREAM_ADJUST_LATENCY;
        if (pa_stream_connect_playback(m_stream, nullptr, &attr, flags, nullptr, nullptr) < 0)
            Fail(pa_context_errno(m_context));
    }

    static void OnStreamState(pa_stream* stream, void* self)
    {
        auto& output = *static_cast<PulseOutput*>(self);
        switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY: {
            std::lock_guard lock(output.m_mutex);
            if (output.m_state == SoundOutState::Opening) output.m_state = SoundOutState::Ready;
            break;
        }
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            output.Fail(pa_context_errno(output.m_context));
            break;
        default:
            break;
        }
    }

    static void OnWrite(pa_stream* stream, std::size_t bytes, void* self)
    {
        auto& output = *static_cast<PulseOutput*>(self);
        output.AskClock(stream);
        const bool timed = output.m_readings > 0;
        const long long zeroUs = timed ? output.ZeroUs() : 0;
        while (bytes >= 2) {
            void* data = nullptr;
            std::size_t size = bytes & ~std::size_t(1);
            if (pa_stream_begin_write(stream, &data, &size) < 0 || !data) {
                output.Fail(pa_context_errno(output.m_context));
                return;
            }
            size &= ~std::size_t(1);
            auto* samples = static_cast<std::int16_t*>(data);
            const std::size_t count = size / 2;
            std::memset(samples, 0, size);
            if (timed) output.Mix(samples, count, zeroUs + output.m_written * 1'000'000 / kSoundRate);
            if (pa_stream_write(stream, data, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
                output.Fail(pa_context_errno(output.m_context));
                return;
            }
            bytes -= size;
            output.m_written += (long long)count;
        }
        std::lock_guard lock(output.m_mutex);
        output.m_nextHeardUs = timed ? zeroUs + output.m_written * 1'000'000 / kSoundRate : -1;
    }

    // Asks the server where the stream is, one question at a time: an answer every request.
    void AskClock(pa_stream* stream)
    {
        if (m_clockAsked) return;
        if (pa_operation* asking = pa_stream_update_timing_info(stream, OnClock, this)) {
            m_clockAsked = true;
            pa_operation_unref(asking);
        }
    }

    // One reading of when sample 0 was heard: at the server's timestamp the sink took the
    // sample at the read index, and plays it after the sink's latency. The server's own
    // numbers at its own time, not libpulse's interpolation to ours, which wanders by
    // milliseconds on a busy machine. None while the stream waits for its buffer to fill (at
    // the start, after an underrun), none when the thread was put aside between the clocks.
    static void OnClock(pa_stream* stream, int success, void* self)
    {
        auto& output = *static_cast<PulseOutput*>(self);
        output.m_clockAsked = false;
        const pa_timing_info* timing = success ? pa_stream_get_timing_info(stream) : nullptr;
        if (!timing || !timing->playing || timing->read_index_corrupt || !timing->synchronized_clocks) return;
        // The timestamp is the wall clock's: it becomes the steady clock's by the two
        // clocks' difference, read at once.
        timespec wall{};
        const long long before = SteadyNowUs();
        clock_gettime(CLOCK_REALTIME, &wall);
        const long long after = SteadyNowUs();
        if (after - before > kClockReadUs) return;
        const long long wallUs = wall.tv_sec * 1'000'000LL + wall.tv_nsec / 1000;
        const long long serverUs = timing->timestamp.tv_sec * 1'000'000LL + timing->timestamp.tv_usec;
        const long long takenUs = (before + after) / 2 - (wallUs - serverUs);
        output.m_zeroes[output.m_nextZero] =
            takenUs + (long long)timing->sink_usec - timing->read_index / 2 * 1'000'000 / kSoundRate;
        output.m_nextZero = (output.m_nextZero + 1) % output.m_zeroes.size();
        output.m_readings = std::min(output.m_readings + 1, output.m_zeroes.size());
    }

    // The median of the latest readings: one thrown off by a late timing update moves no
    // sound.
    long long ZeroUs() const
    {
        std::array<long long, kReadings> sorted = m_zeroes;
        const auto middle = sorted.begin() + std::ptrdiff_t(m_readings / 2);
        std::nth_element(sorted.begin(), middle, sorted.begin() + std::ptrdiff_t(m_readings));
        return *middle;
    }

    static void OnUnderflow(pa_stream*, void* self)
    {
        // The stream plays on later than where it stopped: its clock is to be read anew.
        auto& output = *static_cast<PulseOutput*>(self);
        output.m_readings = 0;
        output.m_nextZero = 0;
    }

    // Mixes into `out` (heard from `heardUs` on) what is due in it, saturating.
    void Mix(std::int16_t* out, std::size_t count, long long heardUs)
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_sounds, [&](Queued& sound) {
            std::size_t at = 0;
            if (!sound.started) {
                const long long aheadUs = sound.startUs - heardUs;
                if (aheadUs < 0) {
                    if (sound.dropIfLateUs >= 0 && -aheadUs > sound.dropIfLateUs) return true;
                } else {
                    at = std::size_t((aheadUs * kSoundRate + 500'000) / 1'000'000);
                    if (at >= count) return false;
                }
                sound.started = true;
            }
            const std::vector<std::int16_t>& from = *sound.samples;
            const std::size_t n = std::min(count - at, from.size() - sound.next);
            for (std::size_t i = 0; i < n; ++i) {
                const int sum = out[at + i] + from[sound.next + i];
                out[at + i] = std::int16_t(std::clamp(sum, -32768, 32767));
            }
            sound.next += n;
            return sound.next >= from.size();
        });
    }

    std::mutex m_mutex;
    // Under m_mutex.
    SoundOutState m_state = SoundOutState::Opening;
    std::u16string m_why;
    std::vector<Queued> m_sounds;
    long long m_nextHeardUs = -1;  // when the next chunk will be heard; -1 not known
    long long m_failedAtUs = 0;
    pa_mainloop* m_loop = nullptr;
    bool m_quit = false;
    bool m_threadDone = false;
    std::thread m_thread;
    // Set before the thread starts.
    QByteArray m_name;
    // The thread's own.
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    pa_time_event* m_openTimeout = nullptr;
    long long m_written = 0;  // samples written to the stream
    std::array<long long, kReadings> m_zeroes{};  // when sample 0 was heard, by the latest readings
    std::size_t m_readings = 0, m_nextZero = 0;
    bool m_clockAsked = false;
};

}  // namespace

SoundOutState SoundOut(std::u16string& why) { return PulseOutput::Instance().State(why); }

long long PlaySoundAt(const SoundSamples& samples, long long startUs, long long dropIfLateUs)
{
    return PulseOutput::Instance().Play(samples, startUs, dropIfLateUs);
}

void StopSounds() { PulseOutput::Instance().Stop(); }

}  // namespace platform::backend
