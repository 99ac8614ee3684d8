// waveOut, where WASAPI will not open: the wave mapper in our own format (mono, 16-bit,
// 48 kHz), a few 10 ms buffers kept queued, each refilled as the device hands it back, with
// silence when nothing sounds. Placed by the device's count of the samples it has played.
#include "framework/win32/sound_out.h"

#include <mmsystem.h>

#include <algorithm>
#include <array>

namespace platform::win32 {
namespace {

constexpr int kBufferFrames = backend::kSoundRate / 100;
constexpr int kBuffers = 4;

std::u16string WaveOutMessage(MMRESULT code)
{
    wchar_t text[MAXERRORLENGTH] = {};
    if (waveOutGetErrorTextW(code, text, MAXERRORLENGTH) != MMSYSERR_NOERROR || !text[0]) return SystemMessage(code);
    return reinterpret_cast<const char16_t*>(text);
}

class WaveOutOutput final : public SoundOutput {
public:
    ~WaveOutOutput() override
    {
        if (m_device) {
            waveOutReset(m_device);  // hands every buffer back
            for (Buffer& buffer : m_buffers)
                if (buffer.header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(m_device, &buffer.header, sizeof(WAVEHDR));
            waveOutClose(m_device);
        }
        if (m_event) CloseHandle(m_event);
    }

    MMRESULT Open()
    {
        if (!(m_event = CreateEventW(nullptr, FALSE, FALSE, nullptr))) return MMSYSERR_NOMEM;
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = backend::kSoundRate;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = backend::kSoundRate * 2;
        MMRESULT result = waveOutOpen(&m_device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(m_event), 0, CALLBACK_EVENT);
        if (result != MMSYSERR_NOERROR) {
            m_device = nullptr;
            return result;
        }
        for (Buffer& buffer : m_buffers) {
            buffer.header.lpData = reinterpret_cast<LPSTR>(buffer.samples.data());
            buffer.header.dwBufferLength = sizeof(buffer.samples);
            if ((result = waveOutPrepareHeader(m_device, &buffer.header, sizeof(WAVEHDR))) != MMSYSERR_NOERROR) return result;
            buffer.header.dwFlags |= WHDR_DONE;  // free to be written
        }
        return MMSYSERR_NOERROR;
    }

    HANDLE RoomEvent() const override { return m_event; }

    bool Write(SoundMixer& mixer) override
    {
        // In the order they were queued, which is the order the device hands them back.
        for (int n = 0; n < kBuffers; ++n) {
            Buffer& buffer = m_buffers[m_next];
            if (!(buffer.header.dwFlags & WHDR_DONE)) break;
            const long long firstHeardUs = m_timeline.Place(Measure());
            buffer.samples.fill(0);
            mixer.Mix(buffer.samples, firstHeardUs);
            buffer.header.dwFlags &= ~WHDR_DONE;
            if (waveOutWrite(m_device, &buffer.header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) return false;
            m_framesWritten += kBufferFrames;
            m_timeline.Advance(kBufferFrames);
            mixer.Written(m_timeline.NextUs(), 0);
            m_next = (m_next + 1) % kBuffers;
        }
        return true;
    }

private:
    // When the frame written next will be heard: after what the device still holds of ours,
    // the samples it has not played or, when it counts them as played on taking them (as
    // Wine's does), the buffers it has not handed back.
    long long Measure()
    {
        long long ahead = 0;
        for (const Buffer& buffer : m_buffers)
            if (!(buffer.header.dwFlags & WHDR_DONE)) ahead += kBufferFrames;
        MMTIME time{};
        time.wType = TIME_SAMPLES;
        if (waveOutGetPosition(m_device, &time, sizeof(time)) == MMSYSERR_NOERROR && time.wType == TIME_SAMPLES) {
            // A 32-bit count, wrapping after a day at 48 kHz: taken as the nearest behind what is written.
            ahead = std::max<long long>(ahead, static_cast<std::uint32_t>(m_framesWritten - time.u.sample));
        }
        return backend::SteadyNowUs() + ahead * 1'000'000LL / backend::kSoundRate;
    }

    struct Buffer {
        WAVEHDR header{};
        std::array<std::int16_t, kBufferFrames> samples{};
    };
    HWAVEOUT m_device = nullptr;
    HANDLE m_event = nullptr;
    std::array<Buffer, kBuffers> m_buffers;
    int m_next = 0;
    unsigned long long m_framesWritten = 0;
    StreamTimeline m_timeline{backend::kSoundRate};
};

}  // namespace

std::unique_ptr<SoundOutput> OpenWaveOutOutput(std::u16string& why)
{
    auto output = std::make_unique<WaveOutOutput>();
    const MMRESULT result = output->Open();
    if (result == MMSYSERR_NOERROR) return output;
    why = WaveOutMessage(result);
    return nullptr;
}

}  // namespace platform::win32
