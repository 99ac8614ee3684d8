// The CPU floor while drilling: plain Qt widgets at the real window's places (from the
// layout file the start-up probe wrote), the picture decoded once and drawn with one call,
// and raw precise QTimers doing what the drill's timers do.
//
// bench_reference LAYOUT PICTURE PICTURE@2x
#include "bench/picture_widget.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

using Window = bench::PictureWidget<QDialog>;

}  // namespace

// Builds the window from the layout file, one widget a line, then leaves the work to three timers
// on the event loop. Every 6 s a question fills the number labels and stores their sum as a
// property of the answer label; 4 s later the reveal timer shows it, while a 200 ms timer keeps
// rewriting the button's text. The handlers hold references to main's locals, which live as long
// as exec runs.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    const bool dense = app.devicePixelRatio() >= 1.5;
    QPixmap picture(QString::fromLocal8Bit(argv[dense ? 3 : 2]));
    // At ratio 2 the larger picture is drawn at half its pixel size in logical units.
    if (dense) picture.setDevicePixelRatio(2.0);
    Window window(picture);
    int width = 491, height = 365;
    if (const char* size = std::getenv("BENCH_SIZE")) std::sscanf(size, "%dx%d", &width, &height);
    window.setFixedSize(width, height);

    QFile layout(QString::fromLocal8Bit(argv[1]));
    if (!layout.open(QIODevice::ReadOnly)) return 2;
    QFont big = window.font();
    big.setPointSize(20);
    big.setBold(true);
    QPushButton* button = nullptr;
    QList<QLabel*> numbers;
    QLabel* answer = nullptr;
    QWidget* focus = nullptr;
    while (!layout.atEnd()) {
        // Drops the newline, then splits at tabs: kind, x, y, width, height, visible, focus, one
        // field not used here, text.
        const QStringList f = QString::fromUtf8(layout.readLine()).chopped(1).split('\t');
        if (f.size() < 9) continue;
        QWidget* w = nullptr;
        if (f[0] == "button") w = button = new QPushButton(f[8], &window);
        else if (f[0] == "edit") w = new QLineEdit(f[8], &window);
        else if (f[0] == "group") w = new QGroupBox(f[8], &window);
        else {
            auto* label = new QLabel(f[8], &window);
            if (f[4].toInt() >= 40) {  // the number and answer fields
                label->setFont(big);
                label->setAlignment(Qt::AlignCenter);
                // Width tells these tall labels apart: 120 wide is the answer, 60 wide a number.
                if (f[3].toInt() > 100) answer = label;
                else numbers << label;
            }
            w = label;
        }
        w->setGeometry(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt());
        w->setVisible(f[5] == "1");
        if (f[6] == "1") focus = w;
    }
    // The timer handlers use both pointers unchecked.
    if (!button || !answer) return 2;
    window.show();
    if (focus) focus->setFocus();

    int showLeft = 4000;
    QTimer question, reveal, countdown;
    for (QTimer* t : {&question, &reveal, &countdown}) t->setTimerType(Qt::PreciseTimer);
    reveal.setSingleShot(true);
    auto newQuestion = [&] {
        showLeft = 4000;
        int sum = 0;
        for (QLabel* l : numbers) {
            // The upper bound is excluded, so terms run from 1 to 14.
            const int n = int(QRandomGenerator::global()->bounded(1, 15));
            sum += n;
            l->setText(QString::number(n));
        }
        answer->setProperty("sum", sum);
        answer->setText(QStringLiteral("稍后显示"));
        reveal.start(4000);
    };
    QObject::connect(&question, &QTimer::timeout, newQuestion);
    QObject::connect(&reveal, &QTimer::timeout, [&] { answer->setText(answer->property("sum").toString()); });
    QObject::connect(&countdown, &QTimer::timeout, [&] {
        // Reaches 0 after 20 ticks and stays there until the next question; 3800 is shown as 3 and
        // 8.
        showLeft = std::max(0, showLeft - 200);
        button->setText(QStringLiteral("●心算进行中   [%1 〞%2]").arg(showLeft / 1000).arg(showLeft % 1000 / 100));
    });
    // The question timer first fires after 6 s, so the first question is asked directly.
    newQuestion();
    question.start(6000);
    countdown.start(200);
    return app.exec();
}
