// The sound out's parts shared by its outputs (sound_out.cpp, wasapi_output.cpp,
// waveout_output.cpp): the queue the callers add to and the outputs mix from, the stream's
// timeline, and the thread that keeps one output open.
#pragma once

#include "framework/win32/native.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace platform::win32 {

// The sounds to play, on SteadyNowUs()'s clock. Callers add from any thread; the output's
// thread mixes what each buffer holds of them.
class SoundMixer {
public:
    // The sound's heard time, or -1 when it would be later than `dropIfLateUs` allows.
    long long Add(const backend::SoundSamples& samples, long long startUs, long long dropIfLateUs);
    void Clear();
    // Mono samples at kSoundRate, the first heard at `firstHeardUs`; what a sound gives
    // is added to what is there already, saturating.
    void Mix(std::span<std::int16_t> out, long long firstHeardUs);
    // After each buffer: the heard time of the first frame the next will hold, and the
    // least time from now to when something written now is heard.
    void Written(long long nextHeardUs, long long leastLeadUs);

private:
    struct Queued {
        backend::SoundSamples samples;
        long long startUs;
        long long dropIfLateUs;
        bool promised;  // accepted late with its heard time told: played however late
        std::size_t next = 0;
        bool started = false;
    };
    std::mutex m_lock;
    std::vector<Queued> m_sounds;
    long long m_nextHeardUs = 0;
    long long m_leastLeadUs = 0;
    bool m_written = false;
};

// Where each buffer will be heard, from the device's measure of it: along an unbroken stream
// the next buffer follows the last, the measure only nudging it, so one buffer's sounds keep
// their places against the next's; a measure far off (the start, an underrun) is taken as is.
class StreamTimeline {
public:
    explicit StreamTimeline(int rate) : m_rate(rate) {}
    // The heard time of the first frame of a buffer now being written.
    long long Place(long long measuredUs);
    // The buffer of `frames` placed last is written.
    void Advance(int frames) { m_nextUs += frames * 1e6 / m_rate; }
    long long NextUs() const { return static_cast<long long>(m_nextUs); }

private:
    int m_rate;
    double m_nextUs = 0;
    bool m_placed = false;
};

// An output open on a device, written from the sound thread only.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Signalled when the device has room.
    virtual HANDLE RoomEvent() const = 0;
    // Fills what room the device has; false when the device is lost.
    virtual bool Write(SoundMixer& mixer) = 0;
};
using SoundOutputOpener = std::unique_ptr<SoundOutput> (*)(std::u16string& why);

// On the sound thread, COM initialised: null with the system's words in `why` when the
// device will not open.
std::unique_ptr<SoundOutput> OpenWasapiOutput(std::u16string& why);
std::unique_ptr<SoundOutput> OpenWaveOutOutput(std::u16string& why);

// The system's text for an error code (an HRESULT or a Win32 error), else the code itself.
std::u16string SystemMessage(DWORD code);

// A thread of its own that opens the first of `openers` that will, and writes to it until
// it is lost (then opens again) or the sound out is closed.
class SoundThread {
public:
    explicit SoundThread(std::vector<SoundOutputOpener> openers);
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;
    // Stops the thread, waiting for it no longer than `waitMs`.
    void Close(DWORD waitMs);

    backend::SoundOutState State(std::u16string& why);
    long long Play(const backend::SoundSamples& samples, long long startUs, long long dropIfLateUs);
    void Stop() { m_mixer.Clear(); }

private:
    static DWORD WINAPI Run(void* self);
    void Loop();
    void SetState(backend::SoundOutState state, std::u16string why);

    std::vector<SoundOutputOpener> m_openers;
    SoundMixer m_mixer;
    std::atomic<backend::SoundOutState> m_state{backend::SoundOutState::Opening};
    std::mutex m_whyLock;
    std::u16string m_why;
    HANDLE m_stop = nullptr;
    HANDLE m_thread = nullptr;
};

}  // namespace platform::win32
