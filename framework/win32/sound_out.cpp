// The sound out: a thread of its own keeps WASAPI's shared-mode stream open (waveOut where
// that will not open) and mixes into each buffer the sounds due in it, placed by when the
// device says the buffer will be heard. Callers only queue, under a lock the thread holds
// for one buffer's mixing at most; WAVE resources are read in place.
#include "framework/win32/sound_out.h"

#include <avrt.h>
#include <objbase.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::win32 {

// --- The queue ---------------------------------------------------------------------------

long long SoundMixer::Add(const backend::SoundSamples& samples, long long startUs, long long dropIfLateUs)
{
    std::lock_guard lock(m_lock);
    long long heardUs = startUs;
    bool promised = false;
    if (m_written) {
        // The next buffer is the first that can still take it; a stalled thread's is later.
        const long long earliestUs = std::max(m_nextHeardUs, backend::SteadyNowUs() + m_leastLeadUs);
        if (startUs < earliestUs) {
            if (dropIfLateUs >= 0 && earliestUs - startUs > dropIfLateUs) return -1;
            heardUs = earliestUs;
            promised = true;
        }
    }
    m_sounds.push_back({samples, startUs, dropIfLateUs, promised});
    return heardUs;
}

void SoundMixer::Clear()
{
    std::lock_guard lock(m_lock);
    m_sounds.clear();
}

void SoundMixer::Mix(std::span<std::int16_t> out, long long firstHeardUs)
{
    std::vector<int> sum(out.begin(), out.end());
    const std::size_t frames = out.size();
    {
        std::lock_guard lock(m_lock);
        for (auto it = m_sounds.begin(); it != m_sounds.end();) {
            Queued& sound = *it;
            std::size_t at = 0;
            if (!sound.started) {
                const long long offset = std::llround((sound.startUs - firstHeardUs) * (backend::kSoundRate / 1e6));
                if (offset >= static_cast<long long>(frames)) {
                    ++it;
                    continue;
                }
                // Its start has passed: from this buffer's first frame, unless too late for it.
                const long long lateUs = firstHeardUs - sound.startUs;
                if (offset < 0 && !sound.promised && sound.dropIfLateUs >= 0 && lateUs > sound.dropIfLateUs) {
                    it = m_sounds.erase(it);
                    continue;
                }
                at = static_cast<std::size_t>(std::max(0LL, offset));
                sound.started = true;
            }
            const std::vector<std::int16_t>& samples = *sound.samples;
            const std::size_t count = std::min(frames - at, samples.size() - sound.next);
            for (std::size_t i = 0; i < count; ++i) sum[at + i] += samples[sound.next + i];
            sound.next += count;
            it = sound.next >= samples.size() ? m_sounds.erase(it) : it + 1;
        }
    }
    for (std::size_t i = 0; i < frames; ++i) out[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
}

void SoundMixer::Written(long long nextHeardUs, long long leastLeadUs)
{
    std::lock_guard lock(m_lock);
    m_nextHeardUs = nextHeardUs;
    m_leastLeadUs = leastLeadUs;
    m_written = true;
}

// --- The stream's timeline -------------------------------------------------------------

long long StreamTimeline::Place(long long measuredUs)
{
    // A measure jitters by up to a device period; an underrun or a start moves it by more.
    constexpr double kJitterUs = 12'000;
    const double error = measuredUs - m_nextUs;
    if (!m_placed || std::abs(error) > kJitterUs)
        m_nextUs = static_cast<double>(measuredUs);
    else
        m_nextUs += error / 16;  // follows a drift between the device's clock and ours
    m_placed = true;
    return static_cast<long long>(m_nextUs);
}

// --- The thread -------------------------------------------------------------------------

SoundThread::SoundThread(std::vector<SoundOutputOpener> openers)
    : m_openers(std::move(openers))
{
    m_stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_thread = m_stop ? CreateThread(nullptr, 0, &SoundThread::Run, this, 0, nullptr) : nullptr;
    if (!m_thread) SetState(backend::SoundOutState::Unavailable, SystemMessage(GetLastError()));
}

void SoundThread::Close(DWORD waitMs)
{
    if (!m_thread) return;
    SetEvent(m_stop);
    // One that does not end in time (a driver stuck in a call) is left to the process's end.
    if (WaitForSingleObject(m_thread, waitMs) == WAIT_OBJECT_0) CloseHandle(m_thread);
    m_thread = nullptr;
}

backend::SoundOutState SoundThread::State(std::u16string& why)
{
    const backend::SoundOutState state = m_state.load();
    std::lock_guard lock(m_whyLock);
    why = m_why;
    return state;
}

long long SoundThread::Play(const backend::SoundSamples& samples, long long startUs, long long dropIfLateUs)
{
    if (m_state.load() == backend::SoundOutState::Unavailable) return -1;
    return m_mixer.Add(samples, startUs, dropIfLateUs);
}

void SoundThread::SetState(backend::SoundOutState state, std::u16string why)
{
    {
        std::lock_guard lock(m_whyLock);
        m_why = std::move(why);
    }
    m_state.store(state);
    if (state == backend::SoundOutState::Unavailable) m_mixer.Clear();
}

DWORD WINAPI SoundThread::Run(void* self)
{
    // WASAPI's objects are free-threaded; this thread is their only user.
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    DWORD task = 0;
    const HANDLE mmcss = AvSetMmThreadCharacteristicsW(L"Pro Audio", &task);
    if (!mmcss) SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    static_cast<SoundThread*>(self)->Loop();
    if (mmcss) AvRevertMmThreadCharacteristics(mmcss);
    if (com) CoUninitialize();
    return 0;
}

void SoundThread::Loop()
{
    for (;;) {
        std::unique_ptr<SoundOutput> output;
        std::u16string why, firstWhy;
        for (const SoundOutputOpener open : m_openers) {
            why.clear();
            if ((output = open(why))) break;
            if (firstWhy.empty()) firstWhy = why;
        }
        if (!output) {
            // The first output's words: the one the system is expected to have.
            SetState(backend::SoundOutState::Unavailable, firstWhy.empty() ? why : firstWhy);
            return;
        }
        SetState(backend::SoundOutState::Ready, {});
        const HANDLE events[] = {m_stop, output->RoomEvent()};
        for (;;) {
            // The timeout keeps writing should a driver miss a signal.
            const DWORD woken = WaitForMultipleObjects(2, events, FALSE, 50);
            if (woken == WAIT_OBJECT_0 || woken == WAIT_FAILED) return;
            if (!output->Write(m_mixer)) break;
        }
        // The device is gone (unplugged, its format changed): the default one now, after a
        // pause so a device that fails at once is not reopened in a spin.
        output.reset();
        SetState(backend::SoundOutState::Opening, {});
        if (WaitForSingleObject(m_stop, 200) == WAIT_OBJECT_0) return;
    }
}

std::u16string SystemMessage(DWORD code)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::u16string message(reinterpret_cast<const char16_t*>(text), length);
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == u'\n' || message.back() == u'\r' || message.back() == u' ')) message.pop_back();
    if (message.empty()) {
        wchar_t hex[16];
        swprintf(hex, 16, L"0x%08lX", static_cast<unsigned long>(code));
        message.assign(reinterpret_cast<const char16_t*>(hex));
    }
    return message;
}

namespace {

// Made on the first call and never freed: a thread that outlives the wait at the process's
// end still finds it whole.
std::atomic<SoundThread*> g_sound{nullptr};

void CloseSound()
{
    g_sound.load()->Close(1000);
}

SoundThread& Sound()
{
    static SoundThread* const sound = [] {
        auto* made = new SoundThread({&OpenWasapiOutput, &OpenWaveOutOutput});
        g_sound.store(made);
        std::atexit(&CloseSound);
        return made;
    }();
    return *sound;
}

}  // namespace

}  // namespace platform::win32

namespace platform::backend {

using namespace platform::win32;

SoundOutState SoundOut(std::u16string& why)
{
    return Sound().State(why);
}

long long PlaySoundAt(const SoundSamples& samples, long long startUs, long long dropIfLateUs)
{
    if (!samples || samples->empty()) return -1;
    return Sound().Play(samples, startUs, dropIfLateUs);
}

void StopSounds()
{
    // Nothing is queued before the first sound, so that needs no output opened.
    if (SoundThread* sound = g_sound.load()) sound->Stop();
}

std::span<const unsigned char> LoadResourceWave(unsigned id)
{
    HRSRC found = FindResourceW(Module(), MAKEINTRESOURCEW(id), L"WAVE");
    if (!found) return {};
    HGLOBAL loaded = LoadResource(Module(), found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return {};
    return {static_cast<const unsigned char*>(data), SizeofResource(Module(), found)};
}

}  // namespace platform::backend
