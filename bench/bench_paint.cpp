// Repaint cost of the real main window beside its floor: one drawPixmap of the background
// picture into a window of the same size; and beside plain Qt widgets in the same places
// over the same picture, repainting the same areas. The drill's three repaints (a new
// question, a countdown tick, a reveal) are driven through the window's own code on the
// manual clock.
//
// bench_paint --rounds N     CPU time per repaint, the kinds interleaved; key=value lines
// bench_paint --blocks N     each kind N times in its own function, for callgrind:
//                            valgrind --tool=callgrind --toggle-collect='bench_block_*'
//                                     --dump-after='bench_block_*'
#include "bench/common.h"
#include "bench/picture_widget.h"

#include "app/sumflash_app.h"
#include "drill/crt_random.h"
#include "window/sumflash_dlg.h"
#include "res/resource.h"
#include "res/sumflash_resources.h"
#include "framework/gdi_data.h"
#include "framework/qt/controls.h"
#include "framework/qt/drawing.h"
#include "framework/resources.h"
#include "framework/testing.h"
#include "framework/timer_service.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <iostream>

namespace {

class Drill : public CSumflashDlg {
public:
    using CSumflashDlg::NewQuestion;
    using CSumflashDlg::RevealAnswer;
    using CSumflashDlg::TickCountdown;

    // The dialog's widget: the one top-level window the program has.
    static QWidget* Window()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->inherits("QMenu")) return w;
        return nullptr;
    }
    QRect ClientRectOf(const CWnd& control) const
    {
        CRect r;
        control.GetWindowRect(r);
        ScreenToClient(r);
        return QRect(r.left, r.top, r.Width(), r.Height());
    }
    QRect ButtonRect() const { return ClientRectOf(m_runButton); }
    QRect AnswerRect() const { return ClientRectOf(m_answer); }

    void Question() { NewQuestion(); }
    void Tick()
    {
        // Alternating, so the text changes on every tick.
        m_odd = !m_odd;
        m_nShowLeft = m_odd ? m_nShowTime : m_nShowTime - 200;
        TickCountdown();
    }
    void HideAnswer() { m_answer.SetWindowText(u"稍后显示"); }
    void Reveal() { RevealAnswer(); }
    QFont NumberFont() const { return m_pFont->Data()->native->font; }
    QString ButtonTextNow() const
    {
        CString text;
        m_runButton.GetWindowText(text);
        return QString::fromStdU16String(std::u16string(text.View()));
    }

private:
    bool m_odd = false;
};

// The floor: the picture, decoded once, drawn with one call.
using Floor = bench::PictureWidget<>;

// Plain Qt widgets where the window has its controls, over the same picture drawn with one
// call, repainting what the program repaints: the floor of the same look on this stack.
class Reference : public Floor {
public:
    Reference(QPixmap picture, const Drill& drill, QWidget& window) : Floor(std::move(picture))
    {
        for (QObject* o : window.children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow()) continue;
            QWidget* copy = nullptr;
            if (auto* g = qobject_cast<QGroupBox*>(w)) copy = new QGroupBox(g->title(), this);
            else if (auto* e = qobject_cast<QLineEdit*>(w)) copy = new QLineEdit(e->text(), this);
            else if (auto* b = qobject_cast<QPushButton*>(w)) copy = m_button = new QPushButton(b->text(), this);
            else if (auto* st = dynamic_cast<platform::detail::StaticWidget*>(w)) {
                auto* label = new QLabel(st->Text(), this);
                label->setAlignment(Qt::AlignCenter);
                if (w->height() >= 40) {  // the number and answer fields
                    label->setFont(drill.NumberFont());
                    if (w->width() > 100) m_answer = label;
                    else m_numbers << label;
                }
                copy = label;
            }
            if (!copy) continue;
            copy->setGeometry(w->geometry());
            copy->setVisible(w->isVisible());
        }
    }
    QPushButton* m_button = nullptr;
    QLabel* m_answer = nullptr;
    QList<QLabel*> m_numbers;
};

// The area the dialog itself repaints (its erase), summed over paint events.
class PaintedArea : public QObject {
public:
    long long pixels = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) pixels += (long long)r.width() * r.height();
        }
        return false;
    }
};

void Flush() { QApplication::processEvents(); }

Drill* g_drill;
Floor* g_floor;
Reference* g_reference;
QRect g_button, g_answer, g_frame;
int g_round = 0;

// The reference does what the drill does, with plain widgets.
void ReferenceQuestion()
{
    ++g_round;
    for (QLabel* l : g_reference->m_numbers) l->setText(QString::number((g_round * 7 + l->x()) % 14 + 1));
    g_reference->m_answer->setText(QStringLiteral("稍后显示"));
    g_reference->update(g_answer);
    g_reference->update(g_frame);
    Flush();
}
void ReferenceTick()
{
    static int ticks = 0;
    g_reference->m_button->setText(++ticks % 2 ? QStringLiteral("●心算进行中   [4 〞0]") : QStringLiteral("●心算进行中   [3 〞8]"));
    Flush();
}
void ReferenceReveal()
{
    g_reference->m_answer->setText(QString::number(20 + g_round % 7));
    g_reference->update(g_answer);
    Flush();
}
void ReferenceHide()
{
    g_reference->m_answer->setText(QStringLiteral("稍后显示"));
    Flush();
}

void FloorRepaint(const QRect& r)
{
    g_floor->update(r);
    Flush();
}

void SumflashQuestion()
{
    g_drill->Question();
    Flush();
}
void SumflashTick()
{
    g_drill->Tick();
    Flush();
}
void SumflashReveal()
{
    g_drill->Reveal();
    Flush();
}

}  // namespace

// One function per kind, so callgrind counts and dumps each on its own.
extern "C" {
__attribute__((noinline)) void bench_block_sumflash_question(int n)
{
    for (int i = 0; i < n; ++i) SumflashQuestion();
}
__attribute__((noinline)) void bench_block_sumflash_tick(int n)
{
    for (int i = 0; i < n; ++i) SumflashTick();
}
__attribute__((noinline)) void bench_block_sumflash_reveal(int n)
{
    for (int i = 0; i < n; ++i) {
        SumflashReveal();
        g_drill->HideAnswer();  // counted too, but it repaints nothing until the next flush
    }
}
__attribute__((noinline)) void bench_block_floor_full(int n)
{
    for (int i = 0; i < n; ++i) FloorRepaint(g_floor->rect());
}
__attribute__((noinline)) void bench_block_floor_button(int n)
{
    for (int i = 0; i < n; ++i) FloorRepaint(g_button);
}
__attribute__((noinline)) void bench_block_floor_answer(int n)
{
    for (int i = 0; i < n; ++i) FloorRepaint(g_answer);
}
__attribute__((noinline)) void bench_block_reference_question(int n)
{
    for (int i = 0; i < n; ++i) ReferenceQuestion();
}
__attribute__((noinline)) void bench_block_reference_tick(int n)
{
    for (int i = 0; i < n; ++i) ReferenceTick();
}
__attribute__((noinline)) void bench_block_reference_reveal(int n)
{
    for (int i = 0; i < n; ++i) {
        ReferenceReveal();
        g_reference->m_answer->setText(QStringLiteral("稍后显示"));
    }
}
}

int main(int argc, char** argv)
{
    int rounds = 0, blocks = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rounds") rounds = std::stoi(argv[++i]);
        else if (a == "--blocks") blocks = std::stoi(argv[++i]);
    }
    if (!rounds && !blocks) rounds = 200;

    QApplication app(argc, argv);
    platform::InstallResources(SumflashResources());
    platform::UseManualClock();  // the drill's own timers stay still; the benchmark drives it
    CrtSrand(1);

    Drill drill;
    if (!drill.Create(IDD_SUMFLASH_DIALOG)) return 1;
    g_drill = &drill;
    drill.ShowWindow(SW_SHOWNORMAL);
    QWidget* window = Drill::Window();
    if (!window) return 1;

    const platform::FileResource* file = platform::FindFile(platform::FileKind::Bitmap, IDB_BACKGROUND);
    if (!file) return 1;
    const bool dense = window->devicePixelRatioF() >= 1.5 && !file->data2x.empty();
    QPixmap picture;
    const auto bytes = dense ? file->data2x : file->data;
    picture.loadFromData(bytes.data(), uint(bytes.size()));
    if (dense) picture.setDevicePixelRatio(2.0);
    Floor floor(picture);
    floor.setFixedSize(window->size());
    floor.move(window->pos() + QPoint(20, 20));
    floor.show();
    g_floor = &floor;
    g_button = drill.ButtonRect();
    g_answer = drill.AnswerRect();
    g_frame = drill.ClientRectOf(*drill.GetDlgItem(IDC_FRAME));
    Reference reference(picture, drill, *window);
    reference.setFixedSize(window->size());
    reference.move(window->pos() + QPoint(40, 40));
    if (!reference.m_button || !reference.m_answer) return 1;
    reference.show();
    g_reference = &reference;
    for (int i = 0; i < 50 && (!window->windowHandle()->isExposed() || !floor.windowHandle()->isExposed() ||
                               !reference.windowHandle()->isExposed());
         ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    Flush();
    // Warm: the first repaints fill caches (glyphs, the picture) once.
    for (int i = 0; i < 5; ++i) {
        SumflashQuestion(), SumflashTick(), SumflashReveal(), g_drill->HideAnswer(), Flush();
        FloorRepaint(floor.rect()), FloorRepaint(g_button), FloorRepaint(g_answer);
        ReferenceQuestion(), ReferenceTick(), ReferenceReveal(), ReferenceHide();
    }

    std::cout << "ratio=" << window->devicePixelRatioF() << '\n';
    std::cout << "window=" << window->width() << 'x' << window->height() << '\n';
    std::cout << "button=" << g_button.width() << 'x' << g_button.height() << '\n';
    std::cout << "answer=" << g_answer.width() << 'x' << g_answer.height() << '\n';

    if (blocks) {
        bench_block_sumflash_question(blocks);
        bench_block_sumflash_tick(blocks);
        g_drill->HideAnswer(), Flush();
        bench_block_sumflash_reveal(blocks);
        bench_block_floor_full(blocks);
        bench_block_floor_button(blocks);
        bench_block_floor_answer(blocks);
        bench_block_reference_question(blocks);
        bench_block_reference_tick(blocks);
        ReferenceHide();
        bench_block_reference_reveal(blocks);
        std::cout << "blocks=" << blocks << '\n';
        return 0;
    }

    // The painted area of each kind, in the dialog's own paint events (device-independent pixels).
    PaintedArea area;
    window->installEventFilter(&area);
    auto areaOf = [&](const std::function<void()>& step) {
        area.pixels = 0;
        step();
        return area.pixels;
    };
    std::cout << "sumflash.question.area=" << areaOf(SumflashQuestion) << '\n';
    std::cout << "sumflash.tick.area=" << areaOf(SumflashTick) << '\n';
    std::cout << "sumflash.reveal.area=" << areaOf(SumflashReveal) << '\n';
    g_drill->HideAnswer(), Flush();
    window->removeEventFilter(&area);

    struct Kind {
        const char* name;
        std::function<void()> run;
        std::function<void()> after;
        std::vector<double> us;
    };
    std::vector<Kind> kinds = {
        {"sumflash.question", SumflashQuestion, {}, {}},
        {"floor.full", [] { FloorRepaint(g_floor->rect()); }, {}, {}},
        {"sumflash.tick", SumflashTick, {}, {}},
        {"floor.button", [] { FloorRepaint(g_button); }, {}, {}},
        {"sumflash.reveal", SumflashReveal, [] { g_drill->HideAnswer(), Flush(); }, {}},
        {"floor.answer", [] { FloorRepaint(g_answer); }, {}, {}},
        {"reference.question", ReferenceQuestion, {}, {}},
        {"reference.tick", ReferenceTick, {}, {}},
        {"reference.reveal", ReferenceReveal, ReferenceHide, {}},
    };
    for (int i = 0; i < rounds; ++i)
        for (Kind& k : kinds) {
            const long long t0 = bench::ThreadCpuNs();
            k.run();
            k.us.push_back(double(bench::ThreadCpuNs() - t0) / 1000);
            if (k.after) k.after();
        }
    for (const Kind& k : kinds) std::cout << k.name << ".cpu_us=" << bench::Quantile(k.us, 0.5) << '\n';
    std::cout << "threads=" << bench::ThreadSummary() << '\n';
    return 0;
}
