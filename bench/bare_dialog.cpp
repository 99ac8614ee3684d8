// The start-up floor: a bare Qt Widgets dialog of the main window's size (BENCH_SIZE=WxH).
#include <QApplication>
#include <QDialog>

#include <cstdlib>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int w = 491, h = 365;
    if (const char* size = std::getenv("BENCH_SIZE")) std::sscanf(size, "%dx%d", &w, &h);
    QDialog dialog;
    dialog.setFixedSize(w, h);
    dialog.show();
    return app.exec();
}
