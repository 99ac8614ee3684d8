// Draws the distribution of tick lateness as cumulative curves, one per sample file, with
// the goal marked: plot_lateness OUT.png GOAL_MS TITLE LABEL=FILE...
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

// Reads the sample files into sorted vectors, sets one axis range for all of them, then paints
// grid, axes, goal line, curves and legend onto an image in memory. The range has to be final
// before X is used, since every horizontal place is scaled by it. Files that cannot be opened or
// hold no lines are passed over, and the plot is made from the rest. The exit status is 2 for too
// few arguments and 1 if the image cannot be saved.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 5) return 2;
    const double goal = std::atof(argv[2]);
    const QString title = QString::fromUtf8(argv[3]);
    struct Curve {
        QString label;
        std::vector<double> v;
    };
    std::vector<Curve> curves;
    // The axis ends past the slowest curve's 95th percentile: the tail beyond is the
    // machine's, and the table gives p99 and the maximum.
    double top = goal * 3;
    for (int i = 4; i < argc; ++i) {
        const QString arg = QString::fromUtf8(argv[i]);
        // Splits at the first '=', so the file name may itself contain one; without any, the whole
        // argument serves as both label and file name.
        const qsizetype eq = arg.indexOf('=');
        QFile f(arg.mid(eq + 1));
        if (!f.open(QIODevice::ReadOnly)) continue;
        Curve c{arg.left(eq), {}};
        while (!f.atEnd()) c.v.push_back(f.readLine().trimmed().toDouble());
        std::sort(c.v.begin(), c.v.end());
        if (c.v.empty()) continue;
        // Relies on the sorted order. With 101 samples the index is 95; a value of 4 ms there asks
        // for an axis of at least 5 ms.
        top = std::max(top, c.v[size_t(0.95 * double(c.v.size() - 1))] * 1.25);
        curves.push_back(std::move(c));
    }
    top = std::ceil(top);

    const int w = 900, h = 520, left = 70, right = 30, upper = 50, lower = 60;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot(left, upper, w - left - right, h - upper - lower);
    // Lateness beyond the axis is drawn at its right edge, so a long tail shows as a vertical rise
    // there.
    auto X = [&](double ms) { return plot.left() + plot.width() * std::min(ms, top) / top; };
    auto Y = [&](double frac) { return plot.bottom() - plot.height() * frac; };

    p.setPen(QColor(220, 220, 220));
    for (int i = 0; i <= 10; ++i) p.drawLine(QPointF(plot.left(), Y(i / 10.0)), QPointF(plot.right(), Y(i / 10.0)));
    // A top of 5 gives ten steps of 0.5, 12 gives twelve of 1, and 30 gives ten of 3.
    const double step = top <= 5 ? 0.5 : top <= 12 ? 1
                                                   : std::ceil(top / 10);
    p.setPen(Qt::black);
    for (double ms = 0; ms <= top + 1e-9; ms += step) {
        p.drawLine(QPointF(X(ms), plot.bottom()), QPointF(X(ms), plot.bottom() + 5));
        p.drawText(QRectF(X(ms) - 30, plot.bottom() + 8, 60, 20), Qt::AlignCenter, QString::number(ms));
    }
    for (int i = 0; i <= 10; i += 2)
        p.drawText(QRectF(0, Y(i / 10.0) - 10, left - 8, 20), Qt::AlignRight | Qt::AlignVCenter, QString("%1 %").arg(i * 10));
    p.drawRect(plot);
    p.drawText(QRectF(0, h - 28, w, 20), Qt::AlignCenter, "lateness of a tick against start + k·period (ms)");
    p.drawText(QRectF(0, 10, w, 24), Qt::AlignCenter, title);

    QPen goalPen(QColor(200, 0, 0), 2, Qt::DashLine);
    p.setPen(goalPen);
    p.drawLine(QPointF(X(goal), plot.top()), QPointF(X(goal), plot.bottom()));
    p.drawText(QPointF(X(goal) + 6, plot.top() + 40), QString("goal on a quiet machine: p99 ≤ %1 ms").arg(goal));
    p.drawText(QPointF(plot.left() + 6, Y(0.99) - 6), "99 %");
    p.setPen(QPen(QColor(200, 0, 0), 1, Qt::DotLine));
    p.drawLine(QPointF(plot.left(), Y(0.99)), QPointF(plot.right(), Y(0.99)));

    const QColor colours[] = {QColor(0, 90, 200), QColor(240, 140, 0), QColor(0, 150, 60), QColor(150, 0, 150)};
    const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::SolidLine, Qt::DashLine, Qt::DashLine};
    for (size_t i = 0; i < curves.size(); ++i) {
        const auto& v = curves[i].v;
        QPainterPath path(QPointF(X(std::max(0.0, v.front())), Y(0)));
        // Each sample adds a stair: across at the old height, then up by 1/n. Of four samples the
        // third climbs from 0.5 to 0.75.
        for (size_t k = 0; k < v.size(); ++k) {
            path.lineTo(X(std::max(0.0, v[k])), Y(double(k) / double(v.size())));
            path.lineTo(X(std::max(0.0, v[k])), Y(double(k + 1) / double(v.size())));
        }
        p.setPen(QPen(colours[i % 4], 2, styles[i % 4]));
        p.drawPath(path);
        // Legend rows keep the curves' order from top to bottom: of two, the first sits 52 pixels
        // above the axis, the last 30.
        const double y = plot.bottom() - 30 - 22 * double(curves.size() - 1 - i);
        p.drawLine(QPointF(plot.right() - 330, y), QPointF(plot.right() - 290, y));
        p.setPen(Qt::black);
        p.drawText(QPointF(plot.right() - 282, y + 5), QString("%1 (%2 ticks)").arg(curves[i].label).arg(v.size()));
    }
    p.end();
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
