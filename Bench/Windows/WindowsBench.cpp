// Frame times of three skinned windows on the view-node layer, each beside a plain QWidget whose
// paintEvent draws the same pixmaps at the same places with QPainter, in one offscreen run:
//   build-bench/Bench/Windows/WindowsBench
// - launcher: a launcher-shaped window (centre and two strips of ten shortcuts) whose strips
//   grow a step each frame, as when they open;
// - skinned: an 800x560 translucent window with 30 buttons, the full frame and the repaint after
//   one button's hover changes;
// - crossfade: a 1920x1080 cross-fade between two 12-megapixel photos, one frame per step.
// Every frame is a synchronous repaint() of the shown window into its backing store. Goals: full
// frames at most 1.2 times the plain widget's, a hover repaint at most a tenth of a full frame.
#include "OBLXV2/UI/KXNormalButton.h"
#include "Platform/ViewNode.h"
#include "Platform/Window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

using platform::ViewNode;
using platform::Window;

namespace {

// A rounded, shaded skin piece with transparent corners.
QImage skin(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0, color.lighter(130));
    shade.setColorAt(1, color.darker(130));
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), size), 8, 8);
    p.fillPath(path, shade);
    return image;
}

// A photo-sized picture with detail in it (so that scaling has work to do).
QImage photo(const QColor &a, const QColor &b)
{
    QImage image(4000, 3000, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, 4000, 3000);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(image.rect(), g);
    p.setPen(QPen(Qt::white, 3));
    for (int x = 0; x < 4000; x += 97)
        p.drawLine(x, 0, 4000 - x, 3000);
    return image;
}

// One picture at a place of a window, in widget coordinates (y down), with an opacity.
struct Piece
{
    QImage image;
    QRectF rect;
    qreal opacity = 1.0;
};

// The plain reference: draws its pieces. Still pictures are made once at their drawn size;
// pictures whose size changes from frame to frame are scaled as they are drawn.
class PlainWidget : public QWidget
{
public:
    PlainWidget(const QSize &size, bool translucent, bool prescale = true)
        : m_prescale(prescale)
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground, translucent);
        resize(size);
    }
    void setPieces(const QList<Piece> &pieces)
    {
        m_pieces.clear();
        for (const Piece &piece : pieces)
            m_pieces.append({QPixmap::fromImage(!m_prescale || piece.image.size() == piece.rect.size().toSize()
                                                    ? piece.image
                                                    : piece.image.scaled(piece.rect.size().toSize(), Qt::IgnoreAspectRatio,
                                                                         Qt::SmoothTransformation)),
                             piece.rect, piece.opacity});
    }
    struct Drawn
    {
        QPixmap pixmap;
        QRectF rect;
        qreal opacity;
    };
    QList<Drawn> m_pieces;
    int paints = 0;

private:
    bool m_prescale;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter p(this);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(rect(), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const Drawn &d : std::as_const(m_pieces)) {
            p.setOpacity(d.opacity);
            p.drawPixmap(d.rect, d.pixmap, QRectF(d.pixmap.rect()));
        }
    }
};

// A node tree's pictures as plain pieces, in widget coordinates of a window of that height.
void collectPieces(const ViewNode *node, qreal height, QList<Piece> &out)
{
    if (node->isHidden())
        return;
    if (!node->image().isNull()) {
        const QRectF content = node->convertRectToView(node->bounds(), nullptr);
        out.append({node->image(), QRectF(content.x(), height - content.y() - content.height(), content.width(),
                                          content.height()), node->alphaValue()});
    }
    for (const ViewNode *sub : node->subviews())
        collectPieces(sub, height, out);
}

// Shows a window and serves the event loop until it is exposed, so that repaint() paints.
void showExposed(QWidget &widget)
{
    widget.show();
    for (int i = 0; i < 200 && !(widget.windowHandle() && widget.windowHandle()->isExposed()); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QCoreApplication::processEvents();
}

ViewNode *pictureNode(ViewNode *parent, const QRectF &frame, const QImage &image)
{
    auto *node = new ViewNode(frame);
    node->setImage(image);
    parent->addSubview(node);
    return node;
}

// ---- The launcher-shaped window ----

struct LauncherScene
{
    static constexpr int Shortcuts = 10;
    LauncherScene()
        : window(QRectF(200, 200, 700, 700), Window::Borderless, Window::Buffered, false)
    {
        window.setOpaque(false);
        window.setBackgroundColor(Qt::transparent);
        ViewNode *content = window.contentView();
        horizonal = pictureNode(content, QRectF(100, 300, 500, 64), skin(QSize(500, 64), QColor(40, 44, 52)));
        vertical = pictureNode(content, QRectF(536, 300, 64, 360), skin(QSize(64, 360), QColor(40, 44, 52)));
        for (int i = 0; i < Shortcuts; ++i) {
            pictureNode(horizonal, QRectF(10 + i * 48, 10, 44, 44), skin(QSize(44, 44), QColor::fromHsv(i * 30, 160, 200)));
            if (i < 6)
                pictureNode(vertical, QRectF(10, 80 + i * 48, 44, 44), skin(QSize(44, 44), QColor::fromHsv(i * 40, 160, 200)));
        }
        pictureNode(content, QRectF(520, 284, 96, 96), skin(QSize(96, 96), QColor(30, 160, 150)));
        showExposed(window);
    }
    // One step of the strips' opening: the boxes grow from a quarter to their full length.
    void step(int frame)
    {
        const qreal t = 0.25 + 0.75 * ((frame % 30) / 29.0);
        horizonal->setFrame(QRectF(600 - 500 * t, 300, 500 * t, 64));
        vertical->setFrame(QRectF(536, 300, 64, 360 * t));
    }
    Window window;
    ViewNode *horizonal;
    ViewNode *vertical;
};

// ---- The skinned window with 30 buttons ----

struct SkinnedScene
{
    SkinnedScene()
        : window(QRectF(200, 200, 800, 560), Window::Borderless, Window::Buffered, false)
    {
        window.setOpaque(false);
        window.setBackgroundColor(Qt::transparent);
        pictureNode(window.contentView(), QRectF(0, 0, 800, 560), skin(QSize(800, 560), QColor(50, 56, 66)));
        for (int i = 0; i < 30; ++i) {
            auto *button = new KXNormalButton(QRectF(40 + (i % 6) * 124, 40 + (i / 6) * 100, 100, 80));
            button->setBackground(skin(QSize(100, 80), QColor(80, 90, 110)));
            button->setAltBackground(skin(QSize(100, 80), QColor(110, 130, 170)));
            button->setIcon(skin(QSize(44, 44), QColor::fromHsv(i * 12, 160, 210)));
            button->setIconFrame(QRectF(28, 18, 44, 44));
            button->setTextFontSize(0);
            window.contentView()->addSubview(button);
            buttons.append(button);
        }
        showExposed(window);
    }
    // The plain pieces of the same frame (backgrounds and icons of every button).
    QList<Piece> pieces() const
    {
        QList<Piece> out;
        out.append({skin(QSize(800, 560), QColor(50, 56, 66)), QRectF(0, 0, 800, 560)});
        for (KXNormalButton *b : buttons) {
            const QRectF f(b->frame().x(), 560 - b->frame().y() - 80, 100, 80);
            out.append({skin(QSize(100, 80), QColor(80, 90, 110)), f});
            out.append({skin(QSize(44, 44), QColor(0, 0, 0)), QRectF(f.x() + 28, f.y() + 18, 44, 44)});
        }
        return out;
    }
    Window window;
    QList<KXNormalButton *> buttons;
};

// ---- The cross-fade ----

struct CrossFadeScene
{
    CrossFadeScene()
        : window(QRectF(0, 0, 1920, 1080), Window::Borderless, Window::Buffered, false)
        , first(photo(QColor(200, 120, 40), QColor(20, 40, 120)))
        , second(photo(QColor(30, 160, 90), QColor(160, 20, 60)))
    {
        back = pictureNode(window.contentView(), QRectF(0, 0, 1920, 1080), first);
        front = pictureNode(window.contentView(), QRectF(0, 0, 1920, 1080), second);
        // A photo's drawing never overlaps itself: it fades without a layer, as a slide show's would.
        front->setFadesAsOneLayer(false);
        showExposed(window);
    }
    void step(int frame) { front->setAlphaValue(0.02 + 0.96 * ((frame % 50) / 49.0)); }
    Window window;
    QImage first;
    QImage second;
    ViewNode *back;
    ViewNode *front;
};

// The scenes live until main() ends them, before the application object goes.
QList<std::function<void()>> &sceneDeleters()
{
    static QList<std::function<void()>> deleters;
    return deleters;
}

template<typename Scene>
Scene &scene()
{
    static Scene *s = nullptr;
    if (!s) {
        s = new Scene;
        sceneDeleters().append([] { delete s; s = nullptr; });
    }
    return *s;
}

void BM_LauncherNodes(benchmark::State &state)
{
    LauncherScene &s = scene<LauncherScene>();
    int frame = 0;
    for (auto _ : state) {
        s.step(frame++);
        s.window.repaint();
    }
}

void BM_LauncherPlain(benchmark::State &state)
{
    LauncherScene &s = scene<LauncherScene>();
    PlainWidget plain(s.window.size(), true, false);
    showExposed(plain);
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.step(frame++);
        QList<Piece> pieces;
        collectPieces(s.window.contentView(), s.window.height(), pieces);
        plain.setPieces(pieces);
        state.ResumeTiming();
        plain.repaint();
    }
}

void BM_SkinnedNodes(benchmark::State &state)
{
    SkinnedScene &s = scene<SkinnedScene>();
    // A full frame that changes no picture (the mask stays as it is).
    for (auto _ : state)
        s.window.repaint();
}

void BM_SkinnedPlain(benchmark::State &state)
{
    SkinnedScene &s = scene<SkinnedScene>();
    PlainWidget plain(s.window.size(), true);
    plain.setPieces(s.pieces());
    showExposed(plain);
    for (auto _ : state)
        plain.repaint();
    state.counters["paints"] = plain.paints;
}

void BM_SkinnedHover(benchmark::State &state)
{
    SkinnedScene &s = scene<SkinnedScene>();
    KXNormalButton *button = s.buttons.at(14);
    bool inside = false;
    for (auto _ : state) {
        inside = !inside;
        // The buttons' own hover path: the look changes and the button repaints itself.
        if (inside)
            button->mouseEntered(platform::MouseEvent());
        else
            button->mouseExited(platform::MouseEvent());
    }
    state.counters["mask scans"] = s.window.inputMaskScans();
}

void BM_CrossFadeNodes(benchmark::State &state)
{
    CrossFadeScene &s = scene<CrossFadeScene>();
    int frame = 0;
    for (auto _ : state) {
        s.step(frame++);
        s.window.repaint();
    }
}

void BM_CrossFadePlain(benchmark::State &state)
{
    CrossFadeScene &s = scene<CrossFadeScene>();
    PlainWidget plain(s.window.size(), false);
    plain.setPieces({{s.first, QRectF(0, 0, 1920, 1080)}, {s.second, QRectF(0, 0, 1920, 1080)}});
    showExposed(plain);
    int frame = 0;
    for (auto _ : state) {
        plain.m_pieces[1].opacity = 0.02 + 0.96 * ((frame++ % 50) / 49.0);
        plain.repaint();
    }
}

BENCHMARK(BM_LauncherNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LauncherPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkinnedNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkinnedPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkinnedHover)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossFadeNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossFadePlain)->Unit(benchmark::kMicrosecond);

// The console report, and each run's mean CPU time per frame kept for the table.
class FrameReporter : public benchmark::ConsoleReporter
{
public:
    FrameReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_micros[run.benchmark_name()] = run.cpu_accumulated_time * 1e6 / double(run.iterations);
        }
    }

    // CPU time per frame: the machine may be shared, which wall-clock figures would show.
    void printTable() const
    {
        std::printf("\n%-10s %12s %12s %7s %6s\n", "window", "nodes us", "plain us", "ratio", "goal");
        row("launcher", "BM_LauncherNodes", "BM_LauncherPlain", 1.2);
        row("skinned", "BM_SkinnedNodes", "BM_SkinnedPlain", 1.2);
        row("crossfade", "BM_CrossFadeNodes", "BM_CrossFadePlain", 1.2);
        std::printf("%-10s %12s %12s %7s %6s\n", "", "hover us", "full us", "", "");
        row("hover", "BM_SkinnedHover", "BM_SkinnedNodes", 0.1);
    }

private:
    void row(const char *label, const std::string &ours, const std::string &reference, double goal) const
    {
        const auto a = m_micros.find(ours);
        const auto b = m_micros.find(reference);
        if (a == m_micros.end() || b == m_micros.end())
            return;
        const double ratio = a->second / b->second;
        std::printf("%-10s %12.1f %12.1f %7.2f %6.2f %s\n", label, a->second, b->second, ratio, goal,
                    ratio <= goal ? "met" : "MISSED");
    }
    std::map<std::string, double> m_micros;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable();
    std::fflush(stdout);
    for (const auto &deleteScene : sceneDeleters())
        deleteScene();
    benchmark::Shutdown();
    return 0;
}
