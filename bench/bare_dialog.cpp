// The start-up floor: a bare Qt Widgets dialog of the main window's size (BENCH_SIZE=WxH).
// With --chinese it shows one line of the program's Chinese text, so the fonts that need
// are loaded as well.
#include <QApplication>
#include <QDialog>
#include <QLabel>

#include <cstdlib>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int w = 491, h = 365;
    if (const char* size = std::getenv("BENCH_SIZE")) std::sscanf(size, "%dx%d", &w, &h);
    QDialog dialog;
    dialog.setFixedSize(w, h);
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--chinese"))
        (new QLabel(QStringLiteral("●心算进行中 稍后显示"), &dialog))->move(20, 20);
    dialog.show();
    return app.exec();
}
