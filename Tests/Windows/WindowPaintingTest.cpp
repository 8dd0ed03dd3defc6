#include "OBLXV2/UI/KXNormalButton.h"
#include "Tests/Windows/WindowTesting.h"

#include "Platform/ViewNode.h"
#include "Platform/Window.h"

#include <gtest/gtest.h>

using namespace WindowTesting;
using platform::ViewNode;
using platform::Window;

namespace {

// Records the parts it is asked to draw, in its own coordinates.
class DrawProbe : public ViewNode
{
public:
    using ViewNode::ViewNode;
    void drawRect(QPainter &, const QRectF &dirtyRect) override { drawn.append(dirtyRect); }
    QList<QRectF> drawn;
};

// A translucent window with a backdrop, a button with a hover look and a picture beside it,
// shown and painted once.
struct SkinnedWindow
{
    SkinnedWindow()
        : window(QRectF(100, 100, 300, 200), Window::Borderless, Window::Buffered, false)
    {
        window.setOpaque(false);
        window.setBackgroundColor(Qt::transparent);
        backdrop = new DrawProbe(QRectF(0, 0, 300, 200));
        window.contentView()->addSubview(backdrop);
        button = new KXNormalButton(QRectF(20, 30, 60, 40));
        button->setBackground(solid(Qt::yellow, 60, 40));
        button->setAltBackground(solid(Qt::cyan, 60, 40));
        window.contentView()->addSubview(button);
        picture = new DrawProbe(QRectF(200, 100, 50, 50));
        picture->setImage(solid(Qt::red, 50, 50));
        window.contentView()->addSubview(picture);
        window.show();
        painted = spinUntil([&] { return !window.mask().isEmpty() && !picture->drawn.isEmpty(); });
        spinFor(50);
        backdrop->drawn.clear();
        picture->drawn.clear();
    }
    Window window;
    DrawProbe *backdrop;
    KXNormalButton *button;
    DrawProbe *picture;
    bool painted = false;
};

} // namespace

TEST(WindowPainting, AHoverRepaintsOnlyTheButtonsRectangle)
{
    SkinnedWindow w;
    ASSERT_TRUE(w.painted);
    hover(w.window, {50, 50});
    ASSERT_TRUE(w.button->enter());
    spinFor(50);
    // Beneath the button only its rectangle is drawn again; the picture beside it not at all.
    ASSERT_FALSE(w.backdrop->drawn.isEmpty());
    for (const QRectF &rect : std::as_const(w.backdrop->drawn))
        EXPECT_EQ(rect, QRectF(20, 30, 60, 40));
    EXPECT_TRUE(w.picture->drawn.isEmpty());
}

TEST(WindowPainting, InputMaskIsScannedOnlyWherePicturesChange)
{
    SkinnedWindow w;
    ASSERT_TRUE(w.painted);
    const QRegion mask = w.window.mask();
    EXPECT_TRUE(mask.contains(QPoint(225, 75)));     // the picture, widget coordinates
    EXPECT_FALSE(mask.contains(QPoint(150, 20)));    // the transparent backdrop
    const int scans = w.window.inputMaskScans();

    // Repaints that change no picture leave the mask alone.
    w.window.repaint();
    w.window.update();
    spinFor(50);
    EXPECT_EQ(w.window.inputMaskScans(), scans);
    EXPECT_EQ(w.window.mask(), mask);

    // A picture taken away, or moved, is scanned again.
    w.picture->setImage(QImage());
    ASSERT_TRUE(spinUntil([&] { return w.window.inputMaskScans() > scans; }));
    EXPECT_FALSE(w.window.mask().contains(QPoint(225, 75)));
    w.picture->setImage(solid(Qt::red, 50, 50));
    w.picture->setFrameOrigin(QPointF(100, 100));
    ASSERT_TRUE(spinUntil([&] { return w.window.mask().contains(QPoint(125, 75)); }));
    EXPECT_FALSE(w.window.mask().contains(QPoint(225, 75)));
}

TEST(WindowPainting, PicturesAreDrawnAtTheirNodesSize)
{
    // A large picture shown small keeps its look (here: its left half red, its right half blue).
    QImage large(400, 200, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::red);
    for (int y = 0; y < 200; ++y)
        for (int x = 200; x < 400; ++x)
            large.setPixelColor(x, y, Qt::blue);
    Window window(QRectF(100, 100, 100, 60), Window::Borderless, Window::Buffered, false);
    auto *node = new ViewNode(QRectF(0, 0, 40, 20));
    node->setImage(large);
    window.contentView()->addSubview(node);
    QImage content = window.renderContent();
    EXPECT_EQ(pixelAt(content, 5, 10), QColor(Qt::red));
    EXPECT_EQ(pixelAt(content, 35, 10), QColor(Qt::blue));
    // Resized, it is drawn at the new size.
    node->setFrameSize(QSizeF(80, 40));
    content = window.renderContent();
    EXPECT_EQ(pixelAt(content, 30, 30), QColor(Qt::red));
    EXPECT_EQ(pixelAt(content, 70, 30), QColor(Qt::blue));
}
