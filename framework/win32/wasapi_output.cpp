// WASAPI in shared mode, event-driven: the default render endpoint in its mix format, our
// mono 48 kHz samples spread over its channels and, should it run at another rate, resampled
// linearly. Each buffer is placed by the device's clock: the frame it plays now, at the
// performance counter's time it gives with it, and how far ahead of that we have written.
#include "framework/win32/sound_out.h"

#include <audioclient.h>
#include <mmdeviceapi.h>
#include <mmreg.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstring>

namespace platform::win32 {
namespace {

template<class Interface>
struct ComPtr {
    Interface* p = nullptr;
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr()
    {
        if (p) p->Release();
    }
    Interface** operator&() { return &p; }
    Interface* operator->() const { return p; }
};

enum class SampleKind { Float32, Int16, Int24, Int32 };

// The mix format's sample kind, if it is one we write.
bool KindOf(const WAVEFORMATEX& format, SampleKind& kind)
{
    WORD tag = format.wFormatTag;
    if (tag == WAVE_FORMAT_EXTENSIBLE && format.cbSize >= 22) {
        // The extensible format's sub-formats are the old tags inside the standard GUID.
        const GUID& sub = reinterpret_cast<const WAVEFORMATEXTENSIBLE&>(format).SubFormat;
        if (sub.Data2 != 0 || sub.Data3 != 0x10) return false;
        tag = static_cast<WORD>(sub.Data1);
    }
    const WORD bits = format.wBitsPerSample;
    if (tag == WAVE_FORMAT_IEEE_FLOAT && bits == 32) kind = SampleKind::Float32;
    else if (tag == WAVE_FORMAT_PCM && bits == 16) kind = SampleKind::Int16;
    else if (tag == WAVE_FORMAT_PCM && bits == 24) kind = SampleKind::Int24;
    else if (tag == WAVE_FORMAT_PCM && bits == 32) kind = SampleKind::Int32;
    else return false;
    return format.nChannels >= 1 && format.nBlockAlign == format.nChannels * bits / 8;
}

// Our samples in the device's frames: at its rate, on each of its channels.
class FrameWriter {
public:
    FrameWriter(SampleKind kind, int rate, int channels) : m_kind(kind), m_rate(rate), m_channels(channels) {}

    // `frames` device frames into `data`, the first heard at `firstHeardUs`.
    void Write(SoundMixer& mixer, BYTE* data, int frames, long long firstHeardUs)
    {
        m_mono.assign(frames, 0.0f);
        if (m_rate == backend::kSoundRate) {
            m_direct.assign(frames, 0);
            mixer.Mix(m_direct, firstHeardUs);
            for (int i = 0; i < frames; ++i) m_mono[i] = m_direct[i];
        } else {
            Resample(mixer, frames, firstHeardUs);
        }
        for (int i = 0; i < frames; ++i) {
            const float value = m_mono[i];
            for (int c = 0; c < m_channels; ++c) Put(data, value);
        }
    }

private:
    // Linear: device frame i lies `m_position + i * step` source frames after the first one
    // kept; what a buffer's last frame still leans on is kept for the next.
    void Resample(SoundMixer& mixer, int frames, long long firstHeardUs)
    {
        const double step = double(backend::kSoundRate) / m_rate;
        const std::size_t kept = m_source.size();
        const auto needed = static_cast<std::size_t>(m_position + (frames - 1) * step) + 2;
        if (needed > kept) {
            m_source.resize(needed, 0);
            const long long keptHeardUs = firstHeardUs + std::llround((kept - m_position) * 1e6 / backend::kSoundRate);
            mixer.Mix(std::span(m_source).subspan(kept), keptHeardUs);
        }
        for (int i = 0; i < frames; ++i) {
            const double x = m_position + i * step;
            const auto at = static_cast<std::size_t>(x);
            m_mono[i] = static_cast<float>(m_source[at] + (m_source[at + 1] - m_source[at]) * (x - at));
        }
        m_position += frames * step;
        const auto done = std::min(static_cast<std::size_t>(m_position), m_source.size());
        m_source.erase(m_source.begin(), m_source.begin() + static_cast<std::ptrdiff_t>(done));
        m_position -= static_cast<double>(done);
    }

    void Put(BYTE*& data, float value)
    {
        switch (m_kind) {
        case SampleKind::Float32: {
            const float sample = value / 32768.0f;
            std::memcpy(data, &sample, 4);
            data += 4;
            break;
        }
        case SampleKind::Int16: {
            const auto sample = static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
            std::memcpy(data, &sample, 2);
            data += 2;
            break;
        }
        case SampleKind::Int24:
        case SampleKind::Int32: {
            const auto sample = static_cast<std::int32_t>(std::clamp(std::lround(value * 65536.0f), -2147483647L - 1, 2147483647L));
            const int bytes = m_kind == SampleKind::Int24 ? 3 : 4;
            const auto wide = static_cast<std::uint32_t>(sample);
            for (int b = 0; b < bytes; ++b) data[b] = static_cast<BYTE>(wide >> (8 * (b + 4 - bytes)));
            data += bytes;
            break;
        }
        }
    }

    SampleKind m_kind;
    int m_rate;
    int m_channels;
    std::vector<float> m_mono;
    std::vector<std::int16_t> m_direct;
    std::vector<std::int16_t> m_source;  // resampling: the source frames not yet passed
    double m_position = 0;
};

// Wine's clock moves in whole device periods: a reading tells the frames played at the last
// step, however long ago that was. Real Windows' moves with the samples and is taken as is.
// Told apart by the readings: a clock whose every move so far is whole periods steps. The
// steps fall on a regular grid, so the reading that lags least behind it, one made just after
// its step, dates them all, and a later reading is carried forward by its lag. Only recent
// readings count, so a grid that shifts (a step missed) is followed within a few periods.
class SteppedClock {
public:
    SteppedClock(double periodFrames, int rate) : m_period(periodFrames), m_rate(rate) {}
    // The frames played at `readUs`, when the clock said `played`.
    double Centre(double played, long long readUs)
    {
        if (m_moves || m_period <= 0) return played;
        if (m_read && played != m_last) {
            const double periods = (played - m_last) / m_period;
            if (periods < 0 || std::abs(periods - std::round(periods)) > 1e-3) m_moves = true;
            else ++m_steps;
        }
        m_read = true;
        m_last = played;
        // A few steps in a row before that is believed: a clock that moves may by chance
        // move a whole period between two readings.
        constexpr int kStepsToBelieve = 8;
        if (m_moves || m_steps < kStepsToBelieve) return played;
        const double periodUs = m_period * 1e6 / m_rate;
        const double lagUs = readUs - played * 1e6 / m_rate;
        m_lags[m_nextLag++ % m_lags.size()] = lagUs;
        const double gridUs = *std::min_element(m_lags.begin(), m_lags.begin() + std::min(m_nextLag, m_lags.size()));
        return played + std::min(lagUs - gridUs, periodUs) * m_rate / 1e6;
    }

private:
    double m_period;
    int m_rate;
    double m_last = 0;
    std::array<double, 16> m_lags{};
    std::size_t m_nextLag = 0;
    bool m_read = false;
    bool m_moves = false;
    int m_steps = 0;
};

long long PerformanceCounter100ns()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<long long>(count.QuadPart / double(frequency.QuadPart) * 1e7);
}

class WasapiOutput final : public SoundOutput {
public:
    ~WasapiOutput() override
    {
        if (m_started) m_client->Stop();
        if (m_event) CloseHandle(m_event);
    }

    HRESULT Open()
    {
        ComPtr<IMMDeviceEnumerator> devices;
        HRESULT hr = CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator), reinterpret_cast<void**>(&devices));
        if (FAILED(hr)) return hr;
        ComPtr<IMMDevice> device;
        if (FAILED(hr = devices->GetDefaultAudioEndpoint(eRender, eConsole, &device))) return hr;
        if (FAILED(hr = device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, reinterpret_cast<void**>(&m_client)))) return hr;
        WAVEFORMATEX* format = nullptr;
        if (FAILED(hr = m_client->GetMixFormat(&format))) return hr;
        SampleKind kind;
        const bool known = KindOf(*format, kind);
        const int rate = static_cast<int>(format->nSamplesPerSec), channels = format->nChannels;
        // A buffer of 20 ms: room for two of the engine's periods, no more ahead than that.
        if (known) hr = m_client->Initialize(AUDCLNT_SHAREMODE_SHARED, AUDCLNT_STREAMFLAGS_EVENTCALLBACK, 200'000, 0, format, nullptr);
        CoTaskMemFree(format);
        if (!known) return AUDCLNT_E_UNSUPPORTED_FORMAT;
        if (FAILED(hr)) return hr;
        m_rate = rate;
        m_writer = std::make_unique<FrameWriter>(kind, rate, channels);
        m_timeline = std::make_unique<StreamTimeline>(rate);
        if (!(m_event = CreateEventW(nullptr, FALSE, FALSE, nullptr))) return HRESULT_FROM_WIN32(GetLastError());
        if (FAILED(hr = m_client->SetEventHandle(m_event))) return hr;
        if (FAILED(hr = m_client->GetBufferSize(&m_bufferFrames))) return hr;
        if (FAILED(hr = m_client->GetService(__uuidof(IAudioRenderClient), reinterpret_cast<void**>(&m_render)))) return hr;
        if (FAILED(hr = m_client->GetService(__uuidof(IAudioClock), reinterpret_cast<void**>(&m_clock)))) return hr;
        if (FAILED(hr = m_clock->GetFrequency(&m_clockFrequency)) || m_clockFrequency == 0) return FAILED(hr) ? hr : E_FAIL;
        REFERENCE_TIME latency = 0;
        if (SUCCEEDED(m_client->GetStreamLatency(&latency))) m_latencyUs = latency / 10;
        REFERENCE_TIME period = 0;
        if (SUCCEEDED(m_client->GetDevicePeriod(&period, nullptr))) m_stepped = SteppedClock(period * 1e-7 * rate, rate);
        // Silence first, then the stream runs.
        BYTE* data = nullptr;
        if (FAILED(hr = m_render->GetBuffer(m_bufferFrames, &data))) return hr;
        if (FAILED(hr = m_render->ReleaseBuffer(m_bufferFrames, AUDCLNT_BUFFERFLAGS_SILENT))) return hr;
        m_framesWritten = m_bufferFrames;
        if (FAILED(hr = m_client->Start())) return hr;
        m_started = true;
        return S_OK;
    }

    HANDLE RoomEvent() const override { return m_event; }

    bool Write(SoundMixer& mixer) override
    {
        UINT32 padding = 0;
        if (FAILED(m_client->GetCurrentPadding(&padding))) return false;
        const UINT32 room = m_bufferFrames - std::min(padding, m_bufferFrames);
        if (room == 0) return true;
        const long long firstHeardUs = m_timeline->Place(Measure(padding));
        BYTE* data = nullptr;
        if (FAILED(m_render->GetBuffer(room, &data))) return false;
        m_writer->Write(mixer, data, static_cast<int>(room), firstHeardUs);
        if (FAILED(m_render->ReleaseBuffer(room, 0))) return false;
        m_framesWritten += room;
        m_timeline->Advance(static_cast<int>(room));
        mixer.Written(m_timeline->NextUs(), m_latencyUs);
        return true;
    }

private:
    // When the frame written next will be heard: after the frames ahead of it, from the one
    // the device plays at the time its clock gives; from the padding when the clock fails.
    long long Measure(UINT32 padding)
    {
        UINT64 position = 0, counter = 0;
        if (SUCCEEDED(m_clock->GetPosition(&position, &counter)) && counter != 0) {
            const long long ageUs = (PerformanceCounter100ns() - static_cast<long long>(counter)) / 10;
            const long long readUs = backend::SteadyNowUs() - ageUs;
            const double played = m_stepped.Centre(position * double(m_rate) / m_clockFrequency, readUs);
            return readUs + std::llround((m_framesWritten - played) * 1e6 / m_rate);
        }
        return backend::SteadyNowUs() + std::llround(padding * 1e6 / m_rate) + m_latencyUs;
    }

    ComPtr<IAudioClient> m_client;
    ComPtr<IAudioRenderClient> m_render;
    ComPtr<IAudioClock> m_clock;
    HANDLE m_event = nullptr;
    bool m_started = false;
    UINT32 m_bufferFrames = 0;
    UINT64 m_clockFrequency = 0;
    UINT64 m_framesWritten = 0;
    long long m_latencyUs = 0;
    int m_rate = backend::kSoundRate;
    std::unique_ptr<FrameWriter> m_writer;
    std::unique_ptr<StreamTimeline> m_timeline;
    SteppedClock m_stepped{0, backend::kSoundRate};
};

}  // namespace

std::unique_ptr<SoundOutput> OpenWasapiOutput(std::u16string& why)
{
    auto output = std::make_unique<WasapiOutput>();
    const HRESULT hr = output->Open();
    if (SUCCEEDED(hr)) return output;
    why = SystemMessage(static_cast<DWORD>(hr));
    return nullptr;
}

}  // namespace platform::win32
