// The Qt backend's sound out through the seam alone, for sound_out_linux.sh: a click placed
// ahead, a tick too late to play, a word late but never dropped, each printed with its due
// and returned times for a recording to check; or, with no sound server, the output
// unavailable at once and nothing waiting on it.
// Usage: sound_out_qt play <click.wav>   writes the click; prints "ahead", "late" and
//                                        "stopped" lines: due and returned times
//        sound_out_qt unavailable        checks itself; exits 1 on a fault
// Times are SteadyNowUs()'s, CLOCK_MONOTONIC in µs, the recorder's clock.
#include "framework/backend.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {
using namespace platform::backend;

// 2 ms of 3 kHz under a Hann window: short, and unlike anything else a recording holds.
SoundSamples Click()
{
    auto samples = std::make_shared<std::vector<std::int16_t>>(96);
    for (std::size_t i = 0; i < samples->size(); ++i) {
        const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(samples->size() - 1));
        (*samples)[i] = std::int16_t(std::lround(20000 * window * std::sin(2 * std::numbers::pi * 3000 * double(i) / kSoundRate)));
    }
    return samples;
}

void WriteWave(const char* path, const std::vector<std::int16_t>& s)
{
    std::ofstream out(path, std::ios::binary);
    const auto le = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(char(v >> (8 * i) & 0xFF));
    };
    out << "RIFF";
    le(36 + std::uint32_t(s.size() * 2), 4);
    out << "WAVEfmt ";
    le(16, 4), le(1, 2), le(1, 2), le(kSoundRate, 4), le(kSoundRate * 2, 4), le(2, 2), le(16, 2);
    out << "data";
    le(std::uint32_t(s.size() * 2), 4);
    for (std::int16_t v : s) le(std::uint16_t(v), 2);
}

// The real server plays in real time: the program waits in its event loop for what it asked
// to be heard, as the trainer does between its timers.
void WaitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

SoundOutState Settled(std::u16string& why, long long withinUs)
{
    const long long start = SteadyNowUs();
    SoundOutState state = SoundOut(why);
    while (state == SoundOutState::Opening && SteadyNowUs() - start < withinUs) {
        WaitMs(5);
        state = SoundOut(why);
    }
    return state;
}

int Fail(const char* what)
{
    std::printf("FAIL: %s\n", what);
    return 1;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    std::u16string why;
    if (mode == "unavailable") {
        const long long asked = SteadyNowUs();
        if (Settled(why, 3'000'000) != SoundOutState::Unavailable) return Fail("no server, and the output did not say it is unavailable within 3 s");
        if (why.empty()) return Fail("unavailable without the server's words");
        const long long before = SteadyNowUs();
        if (PlaySoundAt(Click(), before + 100'000, -1) != -1) return Fail("a sound was taken with no output");
        if (SteadyNowUs() - before > 5'000) return Fail("refusing a sound took over 5 ms");
        std::printf("unavailable after %lld ms\n", (SteadyNowUs() - asked) / 1000);
        return 0;
    }
    if (mode != "play" || argc < 3) return Fail("usage: sound_out_qt play <click.wav> | unavailable");
    WriteWave(argv[2], *Click());
    if (Settled(why, 5'000'000) != SoundOutState::Ready) return Fail("the output did not open within 5 s");
    // Placed ahead, as the trainer places its sounds: heard at its time, and told so.
    for (int i = 0; i < 5; ++i) {
        const long long due = SteadyNowUs() + 300'000;
        std::printf("ahead %lld %lld\n", due, PlaySoundAt(Click(), due, 20'000));
        WaitMs(400);
    }
    // A tick already 100 ms late is dropped; a word 50 ms late is played as soon as it can be,
    // and told when.
    const long long now = SteadyNowUs();
    if (PlaySoundAt(Click(), now - 100'000, 20'000) != -1) return Fail("a tick 100 ms late was not dropped");
    std::printf("late %lld %lld\n", now - 50'000, PlaySoundAt(Click(), now - 50'000, -1));
    WaitMs(500);
    // Silenced before it is heard.
    const long long stopped = SteadyNowUs() + 300'000;
    std::printf("stopped %lld %lld\n", stopped, PlaySoundAt(Click(), stopped, -1));
    StopSounds();
    WaitMs(500);
    return 0;
}
