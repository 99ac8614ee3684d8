/*
 * Decodes WAV resources into shared 16-bit samples and starts them at times given on the timers'
 * clock. On the steady clock a start time is shifted to the backend's clock and the answer is
 * shifted back. On the manual clock the request is only recorded in one shared ManualOutput, which
 * tests drain or mark as missing.
 */
#include "framework/sound.h"

#include "framework/testing.h"
#include "framework/timer_service.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {
namespace {

struct ManualOutput {
    std::vector<PlayedSound> played;
    bool missing = false;
    std::u16string why;
};
ManualOutput& Manual()
{
    static ManualOutput output;
    return output;
}

// The top byte is widened to unsigned first, since shifting an int of 0x80 or more by 24 would
// reach the sign bit. Bytes 80 BB 00 00 give 48000.
std::uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t Le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

// The steady clock's reading at timers' clock `us`.
long long SteadyAt(long long us) { return us + (backend::SteadyNowUs() - TimerClockUs()); }

}  // namespace

SoundSamples LoadSoundResource(unsigned id, std::u16string& why)
{
    const std::span<const unsigned char> bytes = backend::LoadResourceWave(id);
    if (bytes.empty()) {
        why = u"程序里没有这段声音。";
        return nullptr;
    }
    // RIFF chunks: "fmt " must say 16-bit PCM, mono, kSoundRate; "data" holds the samples.
    const unsigned char* p = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        why = u"这段声音不是 WAV 文件。";
        return nullptr;
    }
    bool formatOk = false;
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::size_t length = Le32(p + at + 4), body = at + 8;
        // Compared by subtraction, so a huge length cannot wrap; the loop condition already
        // ensures body <= size.
        if (length > size - body) break;
        if (std::memcmp(p + at, "fmt ", 4) == 0 && length >= 16)
            formatOk = Le16(p + body) == 1 && Le16(p + body + 2) == 1 && Le32(p + body + 4) == std::uint32_t(kSoundRate) &&
                       Le16(p + body + 14) == 16;
        if (std::memcmp(p + at, "data", 4) == 0) {
            // The format must be accepted before the samples, so "data" ahead of "fmt " is
            // refused.
            if (!formatOk) break;
            auto samples = std::make_shared<std::vector<std::int16_t>>(length / 2);
            for (std::size_t i = 0; i < samples->size(); ++i) (*samples)[i] = std::int16_t(Le16(p + body + 2 * i));
            return samples;
        }
        // Chunks start on even offsets: a 5-byte body at 20 puts the next header at 26.
        at = body + length + (length & 1);
    }
    why = u"这段声音不是 48 kHz 单声道 16 位的 PCM。";
    return nullptr;
}

bool SoundAvailable(std::u16string& why)
{
    if (detail::OnManualClock()) {
        why = Manual().why;
        return !Manual().missing;
    }
    return backend::SoundOut(why) != backend::SoundOutState::Unavailable;
}

long long PlaySoundAt(const SoundSamples& samples, long long startUs, long long dropIfLateUs)
{
    if (!samples) return -1;
    if (detail::OnManualClock()) {
        if (Manual().missing) return -1;
        Manual().played.push_back({startUs, dropIfLateUs, samples});
        // A start already past counts as heard now: 5000 asked at 8000 returns 8000.
        return std::max(startUs, TimerClockUs());
    }
    // One offset serves both conversions, so time passing during the call cannot skew the result.
    const long long offset = SteadyAt(0);
    const long long heard = backend::PlaySoundAt(samples, startUs + offset, dropIfLateUs);
    return heard < 0 ? -1 : heard - offset;
}

void StopSounds()
{
    if (!detail::OnManualClock()) backend::StopSounds();
}

std::vector<PlayedSound> TakePlayedSounds() { return std::exchange(Manual().played, {}); }

void SimulateNoSoundOutput(bool missing, const std::u16string& why)
{
    Manual().missing = missing;
    Manual().why = why;
}

}  // namespace platform
