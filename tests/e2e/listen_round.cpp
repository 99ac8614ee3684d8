// What a round code should sound like, from the drill's own code: its terms, the speech rate
// the trainer picks for it, each term's utterance as its clip files, where each term starts
// on the schedule and every change the display shows, and (as a check that the onset finder tells numbers apart) the clips of a
// number one off each term. Writes the trainer's tick and verdict cues as WAV files for the
// onset finder. Printed as key=value lines.
// Usage: listen_round <speech dir> <round code> <out dir> [refresh mHz, default 60000]
#include "drill/flash/round_code.h"
#include "drill/flash/schedule.h"
#include "drill/flash/terms.h"
#include "drill/listen/cues.h"
#include "drill/listen/reading.h"
#include "drill/listen/voice.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {
constexpr const char* kRateNames[listen::kRateCount] = {"slow", "normal", "fast"};

[[noreturn]] void Fail(const std::string& why)
{
    std::cerr << "listen_round: " << why << "\n";
    std::exit(1);
}

std::uint32_t Le(const unsigned char* p, int n)
{
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

// A mono 16-bit PCM WAV file's samples, as speechgen writes them.
std::vector<std::int16_t> ReadWav(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) Fail(path + ": not a WAV file");
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = Le(&b[at + 4], 4);
        if (at + 8 + size > b.size()) break;
        if (!std::memcmp(&b[at], "fmt ", 4) && (Le(&b[at + 8], 2) != 1 || Le(&b[at + 10], 2) != 1 || Le(&b[at + 22], 2) != 16))
            Fail(path + ": not mono 16-bit PCM");
        if (!std::memcmp(&b[at], "data", 4)) {
            std::vector<std::int16_t> out(size / 2);
            for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::int16_t(Le(&b[at + 8 + 2 * i], 2));
            return out;
        }
        at += 8 + size + (size & 1);
    }
    Fail(path + ": no data");
}

void WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate)
{
    std::ofstream out(path, std::ios::binary);
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.put(char(v >> (8 * i) & 0xff));
    };
    const std::uint32_t bytes = std::uint32_t(samples.size() * 2);
    out << "RIFF";
    put(36 + bytes, 4);
    out << "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(std::uint32_t(rate), 4), put(std::uint32_t(rate) * 2, 4), put(2, 2), put(16, 2);
    out << "data";
    put(bytes, 4);
    for (std::int16_t s : samples) put(std::uint16_t(s), 2);
    if (!out) Fail("cannot write " + path);
}

std::string Files(const std::string& dir, listen::Rate rate, const std::vector<listen::Clip>& clips)
{
    std::string out;
    for (listen::Clip c : clips)
        out += (out.empty() ? "" : "+") + dir + "/" + kRateNames[int(rate)] + "/" + std::string(listen::Info(c).name) + ".wav";
    return out;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) Fail("usage: listen_round <speech dir> <round code> <out dir> [refresh mHz]");
    const std::string dir = argv[1], codeText = argv[2], out = argv[3];
    const int refresh = argc > 4 ? std::atoi(argv[4]) : 60'000;
    const flash::CodeReading code = flash::ReadRoundCode(std::u16string(codeText.begin(), codeText.end()));
    if (!code.ok) Fail("the code " + codeText + " is refused");
    listen::Voice voice;
    for (int r = 0; r < listen::kRateCount; ++r)
        for (const listen::ClipInfo& clip : listen::Clips())
            voice.clips[std::size_t(r)][std::size_t(clip.clip)] = ReadWav(dir + "/" + kRateNames[r] + "/" + std::string(clip.name) + ".wav");
    const flash::Round round = flash::DrawRound(code.settings, code.seed);
    flash::Schedule schedule = flash::MakeSchedule(code.settings, refresh);
    const listen::Fit fit = listen::FitRound(code.settings, voice);
    std::cout << "mode=" << int(code.settings.mode) << "\nterms=";
    for (std::size_t i = 0; i < round.terms.size(); ++i) std::cout << (i ? " " : "") << round.terms[i];
    std::cout << "\ntotal=" << round.total << "\nfits=" << fit.ok << "\nrate=" << kRateNames[int(fit.rate)] << "\n";
    const auto reading = listen::RoundReading(round.terms);
    for (std::size_t i = 0; i < round.terms.size(); ++i) {
        const std::int64_t t = round.terms[i];
        const std::int64_t other = t + (t < listen::kMaxReadable && t != -1 ? 1 : -1);
        std::cout << "onset_us." << i << "=" << schedule.onsets[i] << "\nutterance." << i << "=" << Files(dir, fit.rate, reading[i])
                  << "\nother." << i << "=" << Files(dir, fit.rate, listen::TermClips(other)) << "\n";
    }
    if (code.settings.mode != flash::Mode::Look) {
        const listen::Spoken spoken = listen::SayEquals(schedule, listen::UtteranceUs(voice, fit.rate, reading.back()));
        std::cout << "equals_us=" << spoken.equalsAt << "\nequals=" << Files(dir, fit.rate, reading.back()) << "\n";
    }
    // Every change the display shows, so a watcher can place the round's start.
    std::cout << "changes_us=";
    for (std::int64_t beat : schedule.beats) std::cout << beat << " ";
    for (std::size_t i = 0; i < round.terms.size(); ++i) std::cout << schedule.onsets[i] << " " << schedule.offsets[i] << " ";
    std::cout << schedule.answerAt << "\n";
    WriteWav(out + "/tick.wav", listen::Tick(voice.sampleRate), voice.sampleRate);
    WriteWav(out + "/right.wav", listen::RightCue(voice.sampleRate), voice.sampleRate);
    WriteWav(out + "/wrong.wav", listen::WrongCue(voice.sampleRate), voice.sampleRate);
}
