// The flash timing's floor: a bare label changed by precise single-shot timers at the same
// due times as a flash round, each counted from the start, nothing else in the window.
// Usage: bench_flash_floor <terms> <flash µs> <gap µs>; starts 2 s after the window shows,
// so that an observer can attach first, and ends 1 s after the last term.
#include <QApplication>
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
    const long long startUs = 2'000'000, periodUs = flashUs + gapUs;
    // Its timers count whole milliseconds: each due time to the nearest one.
    const auto at = [](long long us) { return int((us + 500) / 1000); };
    for (int k = 0; k < terms; ++k) {
        // Three-digit terms, no two neighbours alike.
        const QString text = QString::number(100 + (k * 379 + 123) % 900);
        QTimer::singleShot(at(startUs + k * periodUs), Qt::PreciseTimer, &label, [&label, text] { label.setText(text); });
        if (gapUs > 0 || k == terms - 1)
            QTimer::singleShot(at(startUs + k * periodUs + flashUs), Qt::PreciseTimer, &label, [&label] { label.clear(); });
    }
    QTimer::singleShot(at(startUs + terms * periodUs) + 1000, &app, &QApplication::quit);
    return app.exec();
}
