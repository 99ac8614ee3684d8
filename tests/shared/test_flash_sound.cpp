// The trainer's sounds on its real window, on either backend, on the manual clock, where each
// sound is recorded with the time it was asked for: every word and tick at its flash's onset,
// the terms said as their clips, 等于 and then the answer, levels too fast to read refused,
// a missing output said once, and the volume, the tick and the mode kept.
#include "drill/listen/cues.h"
#include "drill/listen/voice.h"
#include "tests/support/check.h"
#include "tests/support/flash_harness.h"
#include "framework/timer_service.h"

#include <string>
#include <vector>

namespace {
// The first level (1 digit, 4 terms in 4 s), seed 0, terms 8 5 9 5: seen (version 1), heard,
// and seen and heard (version 2).
constexpr const char16_t* kLook = u"2222222222";
constexpr const char16_t* kListen = u"42WFXPP2HWM";
constexpr const char16_t* kBoth = u"43T2WFE34R3";
constexpr long long kTerms[] = {8, 5, 9, 5};

struct Change {
    long long atUs;
    std::u16string shown;
};

// Plays what is typed in 题码 and steps the clock a millisecond at a time until the answer is
// asked: every change of the display with its time, and every sound asked for.
std::vector<Change> PlayCode(FlashHarness& dlg, const char16_t* code, std::vector<platform::PlayedSound>& sounds)
{
    platform::TakePlayedSounds();
    dlg.Type(IDC_FLASH_CODE, code);
    dlg.Click(IDC_FLASH_START);
    std::vector<Change> changes{{platform::ClockNow() * 1000, dlg.Text(IDC_FLASH_DISPLAY)}};
    for (int ms = 0; ms < 20'000 && changes.back().shown != u"？"; ++ms) {
        platform::AdvanceClock(1);
        if (dlg.Text(IDC_FLASH_DISPLAY) != changes.back().shown) changes.push_back({platform::TimerClockUs(), dlg.Text(IDC_FLASH_DISPLAY)});
    }
    sounds = platform::TakePlayedSounds();
    return changes;
}

// What the resources say `clips` with at the slow rate, back to back, at the middle volume.
std::vector<std::int16_t> Said(const std::vector<listen::Clip>& clips)
{
    std::vector<std::int16_t> out;
    for (listen::Clip c : clips) {
        std::u16string why;
        const auto samples = platform::LoadSoundResource(IDW_FIRST_CLIP + unsigned(c), why);
        if (samples) out.insert(out.end(), samples->begin(), samples->end());
    }
    return listen::Scaled(out, listen::VolumeGain(2));
}

long long LengthUs(const platform::PlayedSound& sound) { return (long long)sound.samples->size() * 1'000'000 / platform::kSoundRate; }
}  // namespace

CHECK_CASE(everySoundStartsAtItsFlash)
{
    struct Case {
        const char* name;
        const char16_t* code;
        bool ticks, words;
    };
    const Case cases[] = {{"看: a tick at each flash", kLook, true, false},
                          {"看+听: each term said as it flashes", kBoth, false, true},
                          {"听: the same words, nothing flashed", kListen, false, true}};
    std::vector<long long> onsets;  // of the terms, as 看 flashed them
    for (const Case& c : cases) {
        check::Row row(c.name);
        auto dlg = FlashHarness::StartFresh();
        CHECK(dlg);
        std::vector<platform::PlayedSound> sounds;
        const std::vector<Change> changes = PlayCode(*dlg, c.code, sounds);
        if (onsets.empty())
            for (const Change& change : changes)
                if (!change.shown.empty() && change.shown[0] >= u'0' && change.shown[0] <= u'9') onsets.push_back(change.atUs);
        CHECK_EQ(onsets.size(), std::size_t(4));
        std::vector<platform::PlayedSound> ticks, words;
        for (const platform::PlayedSound& s : sounds) (s.dropIfLateUs >= 0 ? ticks : words).push_back(s);
        CHECK_EQ(ticks.size(), std::size_t(c.ticks ? 4 : 0));
        CHECK_EQ(words.size(), std::size_t(c.words ? 5 : 0));
        for (std::size_t i = 0; i < ticks.size(); ++i) CHECK_EQ(ticks[i].startUs, onsets[i]);
        if (!c.words) continue;
        for (std::size_t i = 0; i < 4; ++i) {
            CHECK_EQ(words[i].startUs, onsets[i]);
            CHECK(*words[i].samples == Said(listen::TermClips(kTerms[i])));
        }
        // 等于 where a fifth term would come, and the answer once it has been said.
        CHECK_EQ(words[4].startUs, onsets[3] + (onsets[3] - onsets[2]));
        CHECK(*words[4].samples == Said({listen::Clip::Dengyu}));
        CHECK(changes.back().shown == u"？");
        CHECK(changes.back().atUs >= words[4].startUs + LengthUs(words[4]));
        if (c.code == kListen) {
            // The count-in, then the mark from the first term until the answer.
            CHECK_EQ(changes.size(), std::size_t(5));
            CHECK(changes[3].shown == u"听");
            CHECK_EQ(changes[3].atUs, onsets[0]);
            CHECK_EQ(dlg->Text(IDC_FLASH_MODE), u"听");
        }
    }
}

CHECK_CASE(levelsTooFastToReadAreRefused)
{
    // With the clips the build makes: the levels that leave time enough to say each term.
    const std::string readable = "1 2 3 4 5 6";  // 3 digits and 2 in 0.7 s are too fast to say
    for (const char16_t* mode : {u"听", u"看+听"}) {
        auto dlg = FlashHarness::StartFresh();
        CHECK(dlg);
        user_input::Choose(*dlg->GetDlgItem(IDC_FLASH_MODE), mode == std::u16string(u"听") ? 1 : 2);
        std::string played;
        for (int level = 0; level < 20; ++level) {
            check::Row row(std::to_string(level + 1));
            dlg->ChooseLevel(level);
            dlg->Click(IDC_FLASH_START);
            const bool plays = dlg->Text(IDC_FLASH_START) == u"停止";
            if (plays) {
                if (!played.empty()) played += ' ';
                played += std::to_string(level + 1);
                dlg->Click(IDC_FLASH_START);
                continue;
            }
            const std::u16string said = dlg->Text(IDC_FLASH_RESULT);
            CHECK(said.starts_with(u"这一级每口只有 ") && said.find(u"读出来每口至少要") != std::u16string::npos);
            CHECK(dlg->HasFocus(IDC_FLASH_LEVEL));
            CHECK(platform::TakePlayedSounds().empty());
        }
        CHECK_EQ(played, readable);
    }
}

CHECK_CASE(aMissingOutputIsSaidOnceAndTheRoundsGoOn)
{
    auto dlg = FlashHarness::StartFresh();
    CHECK(dlg);
    platform::SimulateNoSoundOutput(true, u"Connection refused");
    std::vector<platform::PlayedSound> sounds;
    PlayCode(*dlg, kBoth, sounds);
    CHECK_EQ(dlg->Text(IDC_FLASH_RESULT), u"没有可用的声音输出（Connection refused）：照常出题，只是不出声。");
    CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), u"？");
    dlg->Type(IDC_FLASH_ANSWER, u"27");
    dlg->Click(IDC_FLASH_CHECK);
    CHECK_EQ(dlg->Text(IDC_FLASH_SCORE), u"本次：答对 1 / 1 题　连对 1　最多连对 1");
    dlg->Click(IDC_FLASH_REPLAY);
    CHECK_EQ(dlg->Text(IDC_FLASH_RESULT), u"");
    platform::SimulateNoSoundOutput(false, u"");
}

CHECK_CASE(volumeTickAndModeAreKeptAndHeard)
{
    auto dlg = FlashHarness::StartFresh();
    CHECK(dlg);
    CHECK_EQ(dlg->Text(IDC_FLASH_MODE), u"看");
    CHECK_EQ(dlg->Text(IDC_FLASH_VOLUME), u"中");
    CHECK(dlg->Visible(IDC_FLASH_TICK));
    std::vector<platform::PlayedSound> sounds;
    {
        check::Row row("静音: nothing");
        user_input::Choose(*dlg->GetDlgItem(IDC_FLASH_VOLUME), 0);
        PlayCode(*dlg, kLook, sounds);
        dlg->Type(IDC_FLASH_ANSWER, u"27");
        dlg->Click(IDC_FLASH_CHECK);
        CHECK(sounds.empty() && platform::TakePlayedSounds().empty());
    }
    {
        check::Row row("no tick, 小: the verdict's cue alone, softer");
        user_input::Choose(*dlg->GetDlgItem(IDC_FLASH_VOLUME), 1);
        dlg->Click(IDC_FLASH_TICK);
        PlayCode(*dlg, kLook, sounds);
        CHECK(sounds.empty());
        for (const char16_t* answer : {u"27", u"26"}) {
            if (answer != std::u16string(u"27")) {
                dlg->Click(IDC_FLASH_REPLAY);
                platform::AdvanceClock(7500);
            }
            dlg->Type(IDC_FLASH_ANSWER, answer);
            dlg->Click(IDC_FLASH_CHECK);
            const auto cue = platform::TakePlayedSounds();
            CHECK_EQ(cue.size(), std::size_t(1));
            const auto expected = answer == std::u16string(u"27") ? listen::RightCue(platform::kSoundRate) : listen::WrongCue(platform::kSoundRate);
            CHECK(*cue[0].samples == listen::Scaled(expected, listen::VolumeGain(1)));
        }
    }
    {
        check::Row row("a tick is 看's own: 看+听 has none until asked, 听 no box");
        user_input::Choose(*dlg->GetDlgItem(IDC_FLASH_MODE), 2);
        CHECK(dlg->Visible(IDC_FLASH_TICK));
        user_input::Choose(*dlg->GetDlgItem(IDC_FLASH_MODE), 1);
        CHECK(!dlg->Visible(IDC_FLASH_TICK));
        dlg->Click(IDC_FLASH_START);  // kept when a round starts
        dlg->Click(IDC_FLASH_START);
    }
    dlg.reset();
    auto again = FlashHarness::StartAgain();
    CHECK(again);
    CHECK_EQ(again->Text(IDC_FLASH_MODE), u"听");
    CHECK_EQ(again->Text(IDC_FLASH_VOLUME), u"小");
    user_input::Choose(*again->GetDlgItem(IDC_FLASH_MODE), 0);
    CHECK(again->Visible(IDC_FLASH_TICK));
    PlayCode(*again, kLook, sounds);
    CHECK(sounds.empty());  // the tick left off in 看 stays off
}
