// What the trainer keeps between runs: its last choice in a settings file, every answered
// round in the history, both in the user's data folder; the offer of the next level or the
// one below; the 成绩 window. A file that cannot be written is said once, and the trainer
// goes on without keeping it.
#include "window/flash_dlg.h"

#include "drill/flash/levels.h"
#include "drill/flash/round_code.h"
#include "drill/progress/history.h"
#include "drill/progress/kept_settings.h"
#include "framework/timer_service.h"
#include "framework/user_files.h"
#include "res/resource.h"
#include "window/kept_files.h"
#include "window/progress_dlg.h"

#include <algorithm>
#include <string>

namespace {
// One byte out for each UTF-16 unit: anything from 0x80 up becomes '?', so a surrogate pair gives
// two marks.
std::string Ascii(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) out += c < 0x80 ? char(c) : '?';
    return out;
}
}  // namespace

// Both paths are needed before anything is kept: if either is missing, m_bKeeping goes false, and
// SaveKept and KeepRound then return at once. A settings file that cannot be read leaves
// m_bKeeping alone and the members at the values they had.
void CFlashDlg::LoadKept()
{
    const platform::FileResult settings = platform::UserDataFile(kSettingsFileName, kSettingsFileWhat);
    const platform::FileResult history = platform::UserDataFile(kHistoryFileName, kHistoryFileWhat);
    if (!settings || !history) {
        m_bKeeping = false;
        // With both missing, the history's message is the one shown.
        ShowResult(Verdict::None, history ? settings.message : history.message);
        return;
    }
    m_settingsPath = settings.path;
    m_historyPath = history.path;
    const platform::FileContents bytes = platform::ReadWholeFile(m_settingsPath, kSettingsFileWhat);
    if (!bytes) {
        ShowResult(Verdict::None, bytes.message);  // the defaults, and the file left as it is
        return;
    }
    const progress::KeptReading kept = progress::ReadKeptSettings(bytes.bytes);
    // Not an exit: the message is shown, and the settings that came with the reading are still
    // taken below.
    if (!kept.ok) ShowResult(Verdict::None, CString(kept.message));
    const progress::KeptSettings& k = kept.settings;
    // The custom entry stands after the last level: with 10 levels, places 0 to 9 are levels and
    // 10 is custom. SaveKept maps the place back to kCustom, so the two must change together.
    m_nChoice = k.level == flash::kCustom ? int(flash::Levels().size()) : k.level;
    m_nDigits = k.digits;
    m_nTerms = k.terms;
    m_nFlashMs = k.flashMs;
    m_nGapMs = k.gapMs;
    m_bSubtract = k.subtract;
    m_mode = k.mode;
    m_nVolume = k.volume;
    m_bTickLook = k.tickLook;
    m_bTickBoth = k.tickBoth;
}

void CFlashDlg::SaveKept()
{
    if (!m_bKeeping) return;
    progress::KeptSettings k;
    k.level = m_nChoice == int(flash::Levels().size()) ? flash::kCustom : m_nChoice;
    k.digits = m_nDigits;
    k.terms = m_nTerms;
    k.flashMs = m_nFlashMs;
    k.gapMs = m_nGapMs;
    k.subtract = m_bSubtract;
    k.mode = m_mode;
    k.volume = m_nVolume;
    k.tickLook = m_bTickLook;
    k.tickBoth = m_bTickBoth;
    const platform::FileResult written = platform::ReplaceWholeFile(m_settingsPath, progress::FormatKeptSettings(k), kSettingsFileWhat);
    if (!written) StopKeeping(written.message);
}

// Reads m_round without a check, so it must still hold the round just answered.
void CFlashDlg::KeepRound(std::int64_t answer, bool right)
{
    if (!m_bKeeping) return;
    progress::RoundRecord r;
    r.time = LocalNow();
    r.settings = m_round->settings;
    // The round's own mode: m_mode follows the mode list again once the flashing is over.
    r.mode = m_round->settings.mode;
    r.code = Ascii(flash::MakeRoundCode(m_round->settings, m_round->seed));
    r.answer = answer;
    r.right = right;
    // Microseconds to whole milliseconds: 2,345,678 gives 2345. If m_askedUs is ahead of the clock
    // the result is 0, not a negative time.
    r.answerMs = int(std::max(0LL, (platform::TimerClockUs() - m_askedUs) / 1000));
    const platform::FileResult written =
        platform::AppendLine(m_historyPath, progress::FormatRecord(r), kHistoryFileWhat, progress::HistoryHeader());
    if (!written) StopKeeping(written.message);
}

// The flag falls before the box opens, so a later save or round returns early and brings no second
// box.
void CFlashDlg::StopKeeping(const CString& why)
{
    // Once: the rounds go on, unkept.
    m_bKeeping = false;
    AfxMessageBox(CString(std::u16string(why.View()) + u"\n闪电心算照常可用，只是这次不保存成绩和设置。"));
}

void CFlashDlg::OfferLevel(bool right)
{
    // Counted under the level the round was played at, not under m_nChoice.
    const progress::Offer offer = m_promotion.Count(m_round->settings.level, right);
    if (offer.kind == progress::Offer::None) return;
    CString question;
    // offer.level counts from 0 and is shown from 1: 4 is asked about as level 5.
    const CString name(flash::LevelName(flash::Levels()[std::size_t(offer.level)]));
    if (offer.kind == progress::Offer::Up)
        question.Format(u"连对 %d 题，真棒！\n要升到第 %d 级（%s）吗？", progress::kRightsToMoveUp, offer.level + 1, name);
    else
        question.Format(u"连错 %d 题了。\n要先回到第 %d 级（%s）练一练吗？", progress::kWrongsToMoveDown, offer.level + 1, name);
    if (AfxMessageBox(question, MB_YESNO) != IDYES) return;
    m_nChoice = offer.level;
    ShowSettings();
    SaveKept();
}

void CFlashDlg::OnProgress()
{
    CProgressDlg progress(this);
    progress.DoModal();
    FocusForKeys();
}
