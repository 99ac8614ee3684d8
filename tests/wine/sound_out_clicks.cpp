// The Win32 sound out's outputs on their own, for sound_out_under_wine.sh: clicks at known
// times through one output, for a recording to place them; or, with no sound server, every
// output unavailable at once and nothing waiting on it.
// Usage: sound_out_clicks <wasapi|waveout> <clicks>   prints "clock", "ready", "click",
//                                                    "late" and "dropped" lines
//        sound_out_clicks unavailable                checks itself; exits 1 on a fault
// Times are SteadyNowUs()'s, the performance counter's, in µs.
#include "framework/win32/sound_out.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace platform;

constexpr long long kGapUs = 250'000;
// A tick may be dropped at 20 ms late; none here should come near it.
constexpr long long kTickDropUs = 20'000;
// A thread that finds no server says so within this; a caller never waits at all.
constexpr long long kUnavailableWithinUs = 3'000'000;
constexpr long long kCallWithinUs = 5'000;

// 2 ms of 3 kHz under a Hann window: short, and unlike anything else a recording holds.
// sound_out_under_wine.sh makes the same samples for the onset finder.
backend::SoundSamples Click()
{
    auto samples = std::make_shared<std::vector<std::int16_t>>(96);
    for (std::size_t i = 0; i < samples->size(); ++i) {
        const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (samples->size() - 1));
        (*samples)[i] = static_cast<std::int16_t>(std::lround(20000 * window * std::sin(2 * std::numbers::pi * 3000 * i / backend::kSoundRate)));
    }
    return samples;
}

std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (const char16_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

std::vector<win32::SoundOutputOpener> Openers(const std::string& name)
{
    if (name == "wasapi") return {&win32::OpenWasapiOutput};
    if (name == "waveout") return {&win32::OpenWaveOutOutput};
    return {};
}

// Polls until the thread has opened its output or given up.
backend::SoundOutState Settled(win32::SoundThread& sound, std::u16string& why, long long withinUs)
{
    const long long start = backend::SteadyNowUs();
    backend::SoundOutState state;
    while ((state = sound.State(why)) == backend::SoundOutState::Opening && backend::SteadyNowUs() - start < withinUs) Sleep(1);
    return state;
}

int Clicks(const std::string& name, int count)
{
    win32::SoundThread sound(Openers(name));
    std::printf("clock %lld\n", backend::SteadyNowUs());
    std::fflush(stdout);
    std::u16string why;
    if (Settled(sound, why, kUnavailableWithinUs) != backend::SoundOutState::Ready) {
        std::printf("FAIL: %s did not open: %s\n", name.c_str(), Narrow(why).c_str());
        return 1;
    }
    std::printf("ready\n");
    const backend::SoundSamples click = Click();
    // Some way ahead, as the trainer queues its first flash's; the odd µs land between frames.
    const long long base = backend::SteadyNowUs() + 300'000;
    for (int k = 0; k < count; ++k) {
        const long long due = base + k * kGapUs + (k * 7919) % 1000;
        std::printf("click %lld %lld\n", due, sound.Play(click, due, kTickDropUs));
    }
    Sleep(static_cast<DWORD>((base + count * kGapUs - backend::SteadyNowUs()) / 1000));
    // Already due: a word is never dropped, so it plays as soon as it can, at the time told.
    const long long due = backend::SteadyNowUs();
    std::printf("late %lld %lld\n", due, sound.Play(click, due, -1));
    // Too late for a tick: dropped at once.
    const long long stale = backend::SteadyNowUs() - 100'000;
    std::printf("dropped %lld %lld\n", stale, sound.Play(click, stale, kTickDropUs));
    Sleep(500);
    const long long closing = backend::SteadyNowUs();
    sound.Close(1000);
    std::printf("closed %lld\n", backend::SteadyNowUs() - closing);
    return 0;
}

// No server: each output and the seam's own (WASAPI, else waveOut) say so quickly and a
// sound asked of them is refused at once.
int Unavailable()
{
    int faults = 0;
    const backend::SoundSamples click = Click();
    auto check = [&](const char* what, auto state, auto play) {
        std::u16string why;
        const long long start = backend::SteadyNowUs();
        backend::SoundOutState settled;
        while ((settled = state(why)) == backend::SoundOutState::Opening && backend::SteadyNowUs() - start < kUnavailableWithinUs) Sleep(1);
        const long long settledUs = backend::SteadyNowUs() - start;
        const long long asked = backend::SteadyNowUs();
        const long long played = play(click, asked + 10'000, -1);
        const long long callUs = backend::SteadyNowUs() - asked;
        std::printf("%s: state %d after %lld us, \"%s\"; a sound: %lld in %lld us\n", what, static_cast<int>(settled), settledUs,
                    Narrow(why).c_str(), played, callUs);
        if (settled != backend::SoundOutState::Unavailable) {
            std::printf("FAIL: %s is not unavailable\n", what);
            ++faults;
        }
        if (played != -1 || callUs > kCallWithinUs) {
            std::printf("FAIL: %s: a sound was not refused at once\n", what);
            ++faults;
        }
    };
    for (const char* name : {"wasapi", "waveout"}) {
        win32::SoundThread sound(Openers(name));
        check(name, [&](std::u16string& why) { return sound.State(why); },
              [&](const backend::SoundSamples& s, long long at, long long drop) { return sound.Play(s, at, drop); });
        const long long closing = backend::SteadyNowUs();
        sound.Close(1000);
        if (backend::SteadyNowUs() - closing > 100'000) {
            std::printf("FAIL: %s: closing took %lld us\n", name, backend::SteadyNowUs() - closing);
            ++faults;
        }
    }
    // The seam's first call starts opening and never waits.
    std::u16string why;
    const long long first = backend::SteadyNowUs();
    backend::SoundOut(why);
    if (backend::SteadyNowUs() - first > kCallWithinUs) {
        std::printf("FAIL: the first SoundOut waited %lld us\n", backend::SteadyNowUs() - first);
        ++faults;
    }
    check("seam", [](std::u16string& w) { return backend::SoundOut(w); },
          [](const backend::SoundSamples& s, long long at, long long drop) { return backend::PlaySoundAt(s, at, drop); });
    return faults ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    int status = 2;
    if (mode == "unavailable") status = Unavailable();
    else if (!Openers(mode).empty() && argc > 2) status = Clicks(mode, std::atoi(argv[2]));
    else std::fprintf(stderr, "usage: sound_out_clicks <wasapi|waveout> <clicks> | unavailable\n");
    std::fflush(stdout);
    return status;
}
