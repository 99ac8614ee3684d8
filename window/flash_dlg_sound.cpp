// The trainer's sounds: in 听 and 看+听 each term read out at its onset and 等于 after the
// last, in 看 and 看+听 a tick at each flash if the pupil wants one, and a cue for the
// verdict. Every sound is queued on the timers' clock a little ahead of its time, so the
// output places it by its own clock; a voice that cannot start on time holds the rest of the
// round back, as a late flash does, so the two stay in step.
#include "window/flash_dlg.h"

#include "drill/flash/levels.h"
#include "drill/listen/cues.h"
#include "drill/progress/kept_settings.h"
#include "framework/timer_service.h"
#include "res/resource.h"

#include <algorithm>
#include <limits>

namespace {
// How far ahead of its time a sound is handed to the output: more than the output's own
// latency, less than any term's time.
constexpr long long kSoundLeadUs = 100'000;
constexpr long long kTickLateUs = 20'000;  // a tick later than this is dropped
constexpr const char16_t* kModeNames[flash::kModeCount] = {u"看", u"听", u"看+听"};
constexpr const char16_t* kVolumeNames[progress::kMaxVolume + 1] = {u"静音", u"小", u"中", u"大"};

platform::SoundSamples Shared(std::vector<std::int16_t> samples)
{
    return std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
}
}  // namespace

void CFlashDlg::FillSoundLists()
{
    for (const char16_t* mode : kModeNames) m_modeList.AddString(mode);
    for (const char16_t* volume : kVolumeNames) m_volumeList.AddString(volume);
}

void CFlashDlg::ShowSoundSettings()
{
    m_modeList.SetCurSel(int(m_mode));
    m_volumeList.SetCurSel(m_nVolume);
    // With nothing flashed there is nothing to tick.
    m_tickBox.ShowWindow(m_mode != flash::Mode::Listen && !m_bFullScreen ? SW_SHOWNORMAL : SW_HIDE);
    m_tickBox.SetCheck((m_mode == flash::Mode::Look ? m_bTickLook : m_bTickBoth) ? BST_CHECKED : BST_UNCHECKED);
}

void CFlashDlg::OnModeChosen()
{
    // A round under way keeps its mode.
    if (m_phase != Phase::Playing && m_modeList.GetCurSel() != CB_ERR) m_mode = flash::Mode(m_modeList.GetCurSel());
    ShowSoundSettings();
}

void CFlashDlg::OnVolumeChosen()
{
    // Heard from the next sound on, even within a round.
    if (m_volumeList.GetCurSel() != CB_ERR) m_nVolume = m_volumeList.GetCurSel();
}

void CFlashDlg::OnTick()
{
    (m_mode == flash::Mode::Look ? m_bTickLook : m_bTickBoth) = m_tickBox.GetCheck() == BST_CHECKED;
}

bool CFlashDlg::LoadVoice()
{
    if (m_voice) return true;
    listen::Voice voice;
    voice.sampleRate = platform::kSoundRate;
    for (int rate = 0; rate < listen::kRateCount; ++rate)
        for (const listen::ClipInfo& clip : listen::Clips()) {
            std::u16string why;
            const unsigned id = IDW_FIRST_CLIP + IDW_CLIP_RATE_STEP * unsigned(rate) + unsigned(clip.clip);
            const platform::SoundSamples samples = platform::LoadSoundResource(id, why);
            if (!samples || samples->empty()) {
                Refuse(IDC_FLASH_MODE, CString(u"读不出“" + std::u16string(clip.text) + u"”的声音：" + why +
                                               u"请重新安装 Sumflash，或选“看”。"));
                return false;
            }
            voice.clips[std::size_t(rate)][std::size_t(clip.clip)] = *samples;
        }
    m_voice = std::move(voice);
    return true;
}

bool CFlashDlg::PlanSounds(const flash::Round& round, flash::Schedule& schedule)
{
    const flash::Settings& s = round.settings;
    const bool speak = s.mode != flash::Mode::Look;
    const bool tick = s.mode == flash::Mode::Look ? m_bTickLook : s.mode == flash::Mode::LookAndListen && m_bTickBoth;
    std::vector<SoundCue> cues;
    if (speak) {
        if (!LoadVoice()) return false;
        const listen::Fit fit = listen::FitRound(s, *m_voice);
        if (!fit.ok) {
            Refuse(s.level == flash::kCustom ? IDC_FLASH_FLASHTIME : IDC_FLASH_LEVEL, CString(listen::TooFastText(s, fit)));
            return false;
        }
        const auto reading = listen::RoundReading(round.terms);
        // The answer waits for 等于 whatever the volume, so a round takes the same time heard or not.
        const listen::Spoken spoken = listen::SayEquals(schedule, listen::UtteranceUs(*m_voice, fit.rate, reading.back()));
        for (std::size_t i = 0; i + 1 < reading.size(); ++i)
            cues.push_back({schedule.onsets[i], Shared(listen::Utterance(*m_voice, fit.rate, reading[i])), false});
        cues.push_back({spoken.equalsAt, Shared(listen::Utterance(*m_voice, fit.rate, reading.back())), false});
    }
    if (tick) {
        const platform::SoundSamples click = Shared(listen::Tick(platform::kSoundRate));
        for (std::int64_t onset : schedule.onsets) cues.push_back({onset, click, true});
    }
    std::stable_sort(cues.begin(), cues.end(), [](const SoundCue& a, const SoundCue& b) { return a.due < b.due; });
    m_cues = std::move(cues);
    m_nextCue = 0;
    return true;
}

long long CFlashDlg::NextSoundQueueUs() const
{
    if (!m_player || m_nextCue == m_cues.size()) return std::numeric_limits<long long>::max();
    return m_startUs + m_cues[m_nextCue].due + m_player->Slide() - kSoundLeadUs;
}

void CFlashDlg::QueueDueSounds()
{
    while (m_player && NextSoundQueueUs() <= platform::TimerClockUs()) {
        const SoundCue& cue = m_cues[m_nextCue++];
        if (m_nVolume == 0) continue;
        const long long due = m_startUs + cue.due + m_player->Slide();
        const platform::SoundSamples samples = Shared(listen::Scaled(*cue.samples, listen::VolumeGain(m_nVolume)));
        const long long heard = platform::PlaySoundAt(samples, due, cue.droppable ? kTickLateUs : -1);
        if (heard < 0) TellNoSound();
        else if (!cue.droppable) m_player->Delay(heard - due);
    }
}

void CFlashDlg::PlayVerdictCue(bool right)
{
    if (m_nVolume == 0) return;
    const std::vector<std::int16_t> cue = right ? listen::RightCue(platform::kSoundRate) : listen::WrongCue(platform::kSoundRate);
    platform::PlaySoundAt(Shared(listen::Scaled(cue, listen::VolumeGain(m_nVolume))), platform::TimerClockUs(), -1);
}

void CFlashDlg::TellNoSound()
{
    // Once: the rounds go on, silent. A tick dropped as late says nothing.
    std::u16string why;
    if (m_bToldNoSound || platform::SoundAvailable(why)) return;
    m_bToldNoSound = true;
    std::u16string text = u"没有可用的声音输出";
    if (!why.empty()) text += u"（" + why + u"）";
    ShowResult(Verdict::None, CString(text + u"：照常出题，只是不出声。"));
}
