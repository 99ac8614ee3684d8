// The flash timing's floor: a bare label changed at the same due times as a flash round,
// each counted from the start, nothing else in the window and no sliding. Each change is
// woken for by a precise single-shot timer a millisecond early, waits out the rest awake to
// its microsecond, and is painted at once.
// Usage: bench_flash_floor <terms> <flash µs> <gap µs>; starts 2 s after the window shows,
// so that an observer can attach first, and ends 1 s after the last term.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 4) return 2;
    const int terms = std::atoi(argv[1]);
    const long long flashUs = std::atoll(argv[2]), gapUs = std::atoll(argv[3]);
    QLabel label;
    label.setWindowTitle(QStringLiteral("flash_floor"));
    label.setAlignment(Qt::AlignCenter);
    QFont font = label.font();
    font.setPixelSize(72);
    label.setFont(font);
    label.resize(400, 200);
    label.show();
    // A ready sign as the trainer has: the first text drawn at this size loads the glyphs.
    label.setText(QStringLiteral("0123456789"));
    QTimer::singleShot(1000, &label, [&label] { label.clear(); });
    QElapsedTimer clock;
    clock.start();
    const long long startUs = 2'000'000, periodUs = flashUs + gapUs;
    const auto change = [&](long long dueUs, QString text) {
        // Woken up to a millisecond early, never late by the timer's own rounding.
        const int ms = int(std::max(0LL, dueUs / 1000 - 1));
        QTimer::singleShot(ms, Qt::PreciseTimer, &label, [&label, &clock, dueUs, text] {
            while (clock.nsecsElapsed() / 1000 < dueUs) {
            }
            label.setText(text);
            label.repaint();
        });
    };
    for (int k = 0; k < terms; ++k) {
        // Three-digit terms, no two neighbours alike.
        change(startUs + k * periodUs, QString::number(100 + (k * 379 + 123) % 900));
        if (gapUs > 0 || k == terms - 1) change(startUs + k * periodUs + flashUs, QString());
    }
    QTimer::singleShot(int((startUs + terms * periodUs) / 1000) + 1000, &app, &QApplication::quit);
    return app.exec();
}
