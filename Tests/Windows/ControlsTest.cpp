/*
 * Exercises the custom buttons, views, windows, text cell and menu helper through their public
 * methods, simulated mouse input and rendered pixels. Tests that need input or drawing put the
 * control into a Window, send press, release or hover at content points, then read the control's
 * flags or sample the image from renderContent(). Content coordinates have their origin at the
 * bottom left with y growing upwards, whereas Qt widget and QImage coordinates grow downwards, so
 * several expected numbers depend on which of the two is used. Skin and menu tests set up a
 * SkinBundle before the lookup they check.
 */
#include "OBLXV2/UI/KXAlphaMaskView.h"
#include "OBLXV2/UI/KXClearColorView.h"
#include "MainWin/KXClearWindow.h"
#include "OBLXV2/UI/KXCoverView.h"
#include "OBLXV2/UI/KXFuncButton.h"
#include "OBLXV2/UI/KXMenuCategory.h"
#include "OBLXV2/UI/KXNormalButton.h"
#include "OBLXV2/UI/KXSelectDeviceButton.h"
#include "OBLXV2/UI/KXVerticalCenteringFieldCell.h"
#include "OBLXV2/UI/KXViewCategory.h"
#include "Tests/Windows/WindowTesting.h"

#include "Platform/ActionTarget.h"
#include "Platform/ModalSession.h"
#include "Platform/PropertyList.h"
#include "Platform/TextField.h"

#include <gtest/gtest.h>

#include <QMenu>

using namespace WindowTesting;
using platform::ViewNode;
using platform::Window;

namespace {

// Counts the actions it receives.
class Receiver : public QObject, public platform::ActionTarget
{
public:
    // Action and sender are appended together, so the same index in both lists describes one call.
    bool performAction(const QByteArray &action, QObject *sender) override
    {
        actions.append(action);
        senders.append(sender);
        return true;
    }
    QList<QByteArray> actions;
    QList<QObject *> senders;
};

// A window at a fixed place on the primary screen, shown, with one button in it.
struct ButtonWindow
{
    ButtonWindow()
        : window(QRectF(100, 100, 200, 120), Window::Borderless, Window::Buffered, false)
    {
        // In content coordinates the button covers x 20 to 80 and y 30 to 70. The mouse tests rely
        // on this: (50, 50) is its centre and (150, 50) lies in the window but beside the button.
        button = new KXNormalButton(QRectF(20, 30, 60, 40));
        window.contentView()->addSubview(button);
        window.show();
    }
    Window window;
    KXNormalButton *button;
};

} // namespace

TEST(KXNormalButton, InitialValues)
{
    KXNormalButton button;
    EXPECT_EQ(button.textColor(), QColor(Qt::black));
    // An invalid colour means "not set". The normal caption colour then stays in use during
    // rollover, as the StateSelection cases without alternates show.
    EXPECT_FALSE(button.altTextColor().isValid());
    EXPECT_EQ(button.textFontSize(), 12.0);
    EXPECT_EQ(button.textAlignment(), 2u);
    EXPECT_FALSE(button.textUnderline() || button.reflection() || button.enter() || button.push() || button.drag()
                 || button.disable());
    EXPECT_TRUE(button.iconFrame().isEmpty());
    EXPECT_EQ(button.delegate(), nullptr);
    EXPECT_FALSE(button.isFlipped());
}

// Icon, caption colour and background each have their own order of precedence. The icon goes by
// disabled, then pressed, then rollover, then normal. The caption colour and the background ignore
// the disabled flag, so a button that is pressed and disabled shows the disabled icon with the
// pressed caption colour and pressed background.
TEST(KXNormalButton, StateSelection)
{
    const QImage icon = solid(Qt::red, 4, 4), alt = solid(Qt::green, 4, 4), pushed = solid(Qt::blue, 4, 4),
                 disabled = solid(Qt::gray, 4, 4);
    struct Case
    {
        bool enter, push, disable;
        bool withAlternates;
        QImage expectedIcon;
        QColor expectedText;
    };
    const Case cases[] = {
        {false, false, false, true, icon, Qt::black},
        {true, false, false, true, alt, Qt::white},
        {true, true, false, true, pushed, Qt::yellow},
        {false, true, false, true, pushed, Qt::yellow},
        // A pressed disabled button shows the disabled icon.
        {true, true, true, true, disabled, Qt::yellow},
        {false, false, true, true, disabled, Qt::black},
        // Without the alternates the normal ones stay.
        {true, true, true, false, icon, Qt::black},
    };
    for (const Case &c : cases) {
        KXNormalButton button;
        button.setIcon(icon);
        button.setBackground(icon);
        // When this block is skipped the state flags are still set, which proves that a missing
        // alternate falls back to the normal image or colour instead of to nothing.
        if (c.withAlternates) {
            button.setAltIcon(alt);
            button.setPushIcon(pushed);
            button.setDisableIcon(disabled);
            button.setAltBackground(alt);
            button.setPushBackground(pushed);
            button.setAltTextColor(Qt::white);
            button.setPushTextColor(Qt::yellow);
        }
        button.setEnter(c.enter);
        button.setPush(c.push);
        button.setDisable(c.disable);
        SCOPED_TRACE(testing::Message() << c.enter << c.push << c.disable << c.withAlternates);
        EXPECT_EQ(button.iconForCurrentState(), c.expectedIcon);
        EXPECT_EQ(button.textColorForCurrentState(), c.expectedText);
        // No disabled background: it follows rollover and press only.
        const QImage background = !c.withAlternates ? icon : c.push ? pushed : c.enter ? alt : icon;
        EXPECT_EQ(button.backgroundForCurrentState(), background);
    }

    // Without a normal icon nothing is chosen, whatever else is set.
    KXNormalButton bare;
    // The normal icon decides whether there is an icon at all: an alternate icon on its own is not
    // used, even during rollover.
    bare.setAltIcon(alt);
    bare.setEnter(true);
    EXPECT_TRUE(bare.iconForCurrentState().isNull());
    EXPECT_TRUE(bare.backgroundForCurrentState().isNull());
}

TEST(KXNormalButton, ReflectionFollowsIconAndFlag)
{
    KXNormalButton button;
    // The flag comes before the icon here, so the reflection cannot be built yet. Setting the icon
    // later must build it without the flag being set again.
    button.setReflection(true);
    EXPECT_TRUE(button.reflectionImage().isNull());

    // A 10 x 40 icon: red at the top row, blue at the bottom row.
    QImage icon = solid(Qt::green, 10, 40);
    for (int x = 0; x < 10; ++x) {
        icon.setPixelColor(x, 0, Qt::red);
        icon.setPixelColor(x, 39, Qt::blue);
    }
    button.setIcon(icon);
    const QImage reflection = button.reflectionImage();
    ASSERT_EQ(reflection.size(), QSize(10, 40));
    // Upside down: the icon's bottom row touches the icon, at 70 % opacity, then fades out.
    EXPECT_EQ(reflection.pixelColor(5, 0).blue(), 255);
    // 70 % of 255 is 178.5. The tolerance of 6 leaves room for rounding and for the fade that
    // already begins near the first row.
    EXPECT_NEAR(reflection.pixelColor(5, 0).alpha(), 178, 6);
    EXPECT_LT(reflection.pixelColor(5, 10).alpha(), reflection.pixelColor(5, 1).alpha());
    // The last 20 points are empty.
    EXPECT_EQ(reflection.pixelColor(5, 20).alpha(), 0);
    EXPECT_EQ(reflection.pixelColor(5, 39).alpha(), 0);

    // YES again builds nothing new; NO drops it.
    button.setReflection(true);
    EXPECT_EQ(button.reflectionImage(), reflection);
    button.setReflection(false);
    EXPECT_TRUE(button.reflectionImage().isNull());
    EXPECT_TRUE(KXNormalButton().reflectionIcon().isNull());
}

TEST(KXNormalButton, CaptionAttributes)
{
    KXNormalButton button;
    button.setText("Caption");
    button.setUnderline(true);
    button.setAltTextColor(Qt::white);
    button.setEnter(true);
    // Underlining takes both the underline flag and rollover. Here both are on, so the style is 1
    // and the alternate colour is used; once the pointer leaves, the style drops to 0 although the
    // flag is still set.
    std::optional<platform::TextAttributes> attributes = button.attributes();
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->foregroundColor, QColor(Qt::white));
    EXPECT_EQ(attributes->underlineStyle, 1);
    EXPECT_EQ(attributes->alignment, 2u);
    EXPECT_EQ(attributes->font.pixelSize(), 12);

    button.setEnter(false);
    EXPECT_EQ(button.attributes()->underlineStyle, 0);

    // Without a caption colour: the default colour, never underlined.
    button.setTextColor(QColor());
    button.setEnter(true);
    attributes = button.attributes();
    ASSERT_TRUE(attributes);
    // The alternate colour is still white and the button is in rollover, yet no colour is given:
    // without a normal caption colour the alternate one is not consulted either.
    EXPECT_FALSE(attributes->foregroundColor.has_value());
    EXPECT_EQ(attributes->underlineStyle, 0);

    // A font size of 0 yields no attributes at all, so callers must test the optional before
    // reading it. The rendering test below uses the same size to keep captions out of its pixels.
    button.setTextFontSize(0);
    EXPECT_FALSE(button.attributes());
}

TEST(KXNormalButton, DragImageHasTheIconFrameOrTheIconSize)
{
    KXNormalButton button;
    EXPECT_TRUE(button.dragImage().isNull());
    button.setIcon(solid(Qt::red, 8, 6));
    QImage image = button.dragImage();
    EXPECT_EQ(image.size(), QSize(8, 6));
    // The drag image is the icon at half opacity.
    EXPECT_NEAR(image.pixelColor(3, 3).alphaF(), 0.5, 0.01);
    button.setIconFrame(QRectF(2, 2, 40, 30));
    image = button.dragImage();
    EXPECT_EQ(image.size(), QSize(40, 30));
    // Pixel (39, 29) is the last one of the 40 x 30 image. Finding it half opaque shows that the 8
    // x 6 icon is stretched over the whole frame and not just placed in a corner of it.
    EXPECT_NEAR(image.pixelColor(39, 29).alphaF(), 0.5, 0.01);
}

TEST(KXNormalButton, ReleaseInsideAloneSendsTheAction)
{
    // The press is the same in every case and only the release or the button's setup differs. The
    // vertical edges are not symmetrical: a release at y = 70, the top edge, still counts as
    // inside, while one at y = 30, the bottom edge, does not. KXViewCategory::mouseInRect follows
    // the same rule for unflipped views.
    struct Case
    {
        const char *name;
        QPointF releaseAt;   // content point of the window
        bool disable;
        bool drag;
        bool withTarget;
        bool fires;
    };
    // The button lies at (20, 30, 60, 40) in the content.
    const Case cases[] = {
        {"inside", {50, 50}, false, false, true, true},
        {"outside", {150, 50}, false, false, true, false},
        {"below the bottom edge", {50, 30}, false, false, true, false},
        {"on the top edge", {50, 70}, false, false, true, true},
        {"disabled", {50, 50}, true, false, true, false},
        {"after a drag", {50, 50}, false, true, true, false},
        {"without target", {50, 50}, false, false, false, false},
    };
    for (const Case &c : cases) {
        ButtonWindow w;
        Receiver receiver;
        if (c.withTarget)
            w.button->setTarget(&receiver);
        w.button->setAction("press");
        w.button->setDisable(c.disable);
        press(w.window, {50, 50});
        // Even a disabled button goes into the pressed state. Being disabled only keeps the
        // release from sending the action.
        EXPECT_TRUE(w.button->push()) << c.name;
        // Set by hand between press and release to stand for a drag in progress. The release must
        // then end the drag without sending the action.
        if (c.drag)
            w.button->setDrag(true);
        release(w.window, c.releaseAt);
        EXPECT_EQ(receiver.actions.size(), c.fires ? 1 : 0) << c.name;
        if (c.fires)
            EXPECT_EQ(receiver.senders.value(0), w.button) << c.name;
        // Both flags are cleared whether or not the action was sent, so a cancelled click leaves
        // no button looking pressed.
        EXPECT_FALSE(w.button->push()) << c.name;
        EXPECT_FALSE(w.button->drag()) << c.name;
    }
}

TEST(KXNormalButton, HoverTrackingAndHiding)
{
    ButtonWindow w;
    ASSERT_TRUE(w.button->trackingArea());
    // The area is given in the button's own coordinates, hence the origin (0, 0) instead of (20,
    // 30).
    EXPECT_EQ(*w.button->trackingArea(), QRectF(0, 0, 60, 40));

    hover(w.window, {50, 50});
    EXPECT_TRUE(w.button->enter());
    hover(w.window, {150, 50});
    EXPECT_FALSE(w.button->enter());

    // The pointer goes back in first, so that hiding has a rollover state to clear. Without this
    // the next check would pass even if hiding did nothing.
    hover(w.window, {50, 50});
    w.button->setHidden(true);
    EXPECT_FALSE(w.button->enter());
    EXPECT_FALSE(w.button->trackingArea());
    w.button->setHidden(false);
    EXPECT_TRUE(w.button->trackingArea());

    // A button without superview has no tracking area.
    KXNormalButton loose;
    loose.updateTrackingAreas();
    EXPECT_FALSE(loose.trackingArea());
}

TEST(KXNormalButton, NoRolloverWhileAModalSessionRuns)
{
    ButtonWindow w;
    {
        // The session lasts until the end of this block; while it runs, moving onto the button
        // must not switch on the rollover state.
        platform::ModalSession session;
        hover(w.window, {50, 50});
        EXPECT_FALSE(w.button->enter());
    }
    // The pointer already rests on the button, so it is moved out first to make the next move a
    // fresh entry.
    hover(w.window, {150, 50});
    hover(w.window, {50, 50});
    EXPECT_TRUE(w.button->enter());
}

TEST(KXNormalButton, RendersEachStateFromItsImages)
{
    ButtonWindow w;
    KXNormalButton *b = w.button;
    b->setIcon(solid(Qt::red, 20, 20));
    b->setAltIcon(solid(Qt::green, 20, 20));
    b->setPushIcon(solid(Qt::blue, 20, 20));
    b->setDisableIcon(solid(Qt::gray, 20, 20));
    b->setIconFrame(QRectF(10, 10, 20, 20));
    b->setBackground(solid(Qt::yellow, 60, 40));
    b->setAltBackground(solid(Qt::cyan, 60, 40));
    b->setPushBackground(solid(Qt::magenta, 60, 40));
    // No caption is drawn at size 0, so the sampled pixels come from icon and background alone.
    b->setTextFontSize(0);

    struct Case
    {
        bool enter, push, disable;
        QColor icon, background;
    };
    const Case cases[] = {
        {false, false, false, Qt::red, Qt::yellow},
        {true, false, false, Qt::green, Qt::cyan},
        {true, true, false, Qt::blue, Qt::magenta},
        {false, false, true, Qt::gray, Qt::yellow},
    };
    for (const Case &c : cases) {
        b->setEnter(c.enter);
        b->setPush(c.push);
        b->setDisable(c.disable);
        const QImage content = w.window.renderContent();
        // Icon centre: button origin (20, 30) + icon frame centre (20, 20).
        EXPECT_EQ(pixelAt(content, 40, 50), c.icon) << c.enter << c.push << c.disable;
        // This point is 2 points inside the button's lower left corner. The icon covers x 30 to 50
        // and y 40 to 60 in the content, so only the background can show here. The disabled state
        // keeps the normal yellow one.
        EXPECT_EQ(pixelAt(content, 22, 32), c.background) << c.enter << c.push << c.disable;
    }
    // Outside the button the window's own background shows.
    EXPECT_EQ(pixelAt(w.window.renderContent(), 5, 5), w.window.backgroundColor().rgb());

    // An empty icon frame puts the icon at the origin in its own size; the reflection goes below.
    b->setDisable(false);
    b->setPush(false);
    b->setEnter(false);
    // Without a background image, whatever lies below the icon comes from the reflection or the
    // window itself.
    b->setBackground(QImage());
    b->setIcon(solid(Qt::red, 20, 40));
    b->setFrame(QRectF(20, 30, 60, 100));
    b->setIconFrame(QRectF());
    // Content point (25, 35) is (5, 5) in the button, which lies inside a 20 x 40 icon placed at
    // its origin.
    EXPECT_EQ(pixelAt(w.window.renderContent(), 25, 35), QColor(Qt::red));
    // The icon now covers content y 80 to 120 and its reflection the 40 points below, y 40 to 80.
    // The sample at y = 90 hits the icon; the one at y = 78 is 2 points into the reflection, where
    // red is still dominant but already mixed with the window's background.
    b->setIconFrame(QRectF(0, 50, 20, 40));
    b->setReflection(true);
    const QImage content = w.window.renderContent();
    EXPECT_EQ(pixelAt(content, 25, 90), QColor(Qt::red));
    const QColor reflected = pixelAt(content, 25, 78);
    EXPECT_GT(reflected.red(), reflected.green());
    EXPECT_NE(reflected, QColor(Qt::red));
}

TEST(KXNormalButton, DrawsNothingWithoutAWindow)
{
    // The button is never added to a window. It has an icon and a caption to draw, so the
    // transparent result can only come from the missing window.
    KXNormalButton button(QRectF(0, 0, 20, 20));
    button.setIcon(solid(Qt::red, 20, 20));
    button.setText("x");
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    button.renderTree(painter);
    painter.end();
    EXPECT_EQ(image.pixelColor(10, 10).alpha(), 0);
}

TEST(KXSelectDeviceButton, DeviceTypePicksTheIcon)
{
    SkinBundle bundle;
    const QImage printer = solid(Qt::red, 20, 20);
    const QImage scanner = solid(Qt::blue, 20, 20);
    bundle.add("LARGEMENU_PRINTER_N.png", printer);
    bundle.add("LARGEMENU_SCANNER_N.png", scanner);
    const QImage other = solid(Qt::green, 5, 5);

    KXSelectDeviceButton button;
    // A third icon, different in colour and size from both skin images, makes it visible whether a
    // device type replaced the icon or left it alone.
    button.setIcon(other);
    button.setDeviceType(3);
    EXPECT_EQ(button.icon().pixelColor(1, 1), QColor(Qt::red));
    button.setDeviceType(2);
    EXPECT_EQ(button.icon().pixelColor(1, 1), QColor(Qt::blue));
    button.setIcon(other);
    // Types on either side of the known ones are stored as given but leave the current icon in
    // place.
    for (int type : {0, 4}) {
        button.setDeviceType(type);
        EXPECT_EQ(button.deviceType(), type);
        EXPECT_EQ(button.icon(), other) << type;
    }
}

TEST(KXSelectDeviceButton, MissingSkinKeepsTheIcon)
{
    // The bundle stays empty, so no image can be found for the type. The type must still be
    // stored, and the failed lookup must not overwrite the icon with a null image.
    SkinBundle bundle;
    KXSelectDeviceButton button;
    const QImage other = solid(Qt::green, 5, 5);
    button.setIcon(other);
    button.setDeviceType(1);
    EXPECT_EQ(button.deviceType(), 1);
    EXPECT_EQ(button.icon(), other);
}

TEST(KXFuncButton, CarriesItsFunction)
{
    KXFuncButton button;
    button.setAppID("mKTE");
    button.setFuncID("AboutInk");
    button.setButtonToolTip("tip");
    // The identifiers and the tool tip must still read back unchanged after this call.
    button.removeButton(true);
    EXPECT_EQ(button.appID(), "mKTE");
    EXPECT_EQ(button.funcID(), "AboutInk");
    EXPECT_EQ(button.buttonToolTip(), "tip");
}

TEST(KXClearWindow, IsBorderlessClearAndShadowlessWhateverItIsAskedFor)
{
    // Style and backing are deliberately asked for differently from what the window ends up with.
    // Only the rectangle and the deferred flag are taken over from the arguments.
    KXClearWindow window(QRectF(10, 10, 100, 80), Window::Titled | Window::Closable, Window::Retained, true);
    EXPECT_EQ(window.styleMask(), unsigned(Window::Borderless));
    EXPECT_EQ(window.backingType(), int(Window::Buffered));
    EXPECT_TRUE(window.isDeferred());
    EXPECT_FALSE(window.isOpaque());
    EXPECT_FALSE(window.hasShadow());
    EXPECT_EQ(window.backgroundColor().alpha(), 0);
    // Needs an override, since a plain borderless window refuses key status, as the comparison at
    // the end of this test shows.
    EXPECT_TRUE(window.canBecomeKeyWindow());
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window.windowFlags() & Qt::NoDropShadowWindowHint);
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));

    // A plain borderless window cannot become key; a titled one can.
    EXPECT_FALSE(Window(QRectF(0, 0, 10, 10), Window::Borderless, Window::Buffered, false).canBecomeKeyWindow());
    EXPECT_TRUE(Window(QRectF(0, 0, 10, 10), Window::Titled, Window::Buffered, false).canBecomeKeyWindow());
}

TEST(KXClearWindow, ClicksPassWhereNothingIsDrawn)
{
    KXClearWindow window(QRectF(0, 0, 100, 100), Window::Titled, Window::Buffered, false);
    // The square reaches up to y = 90 in a content 100 points high, which puts its top 10 rows
    // below the top of the widget.
    auto *square = new ViewNode(QRectF(10, 60, 30, 30));
    square->setImage(solid(Qt::red, 30, 30));
    window.contentView()->addSubview(square);
    window.show();
    window.renderContent();
    window.repaint();
    // The mask is not guaranteed to be there as soon as repaint() returns, so the test lets events
    // run until it is. The assertion stops the test if it never appears, as the checks below would
    // mean nothing.
    ASSERT_TRUE(spinUntil([&] { return !window.mask().isEmpty(); }));
    // Widget coordinates: the square's top-left is at (10, 10).
    EXPECT_TRUE(window.inputMask().contains(QPoint(15, 15)));
    EXPECT_FALSE(window.inputMask().contains(QPoint(70, 70)));
    // These points count from the bottom: (20, 80) lies in the square, which spans x 10 to 40 and
    // y 60 to 90, and (80, 20) lies in the empty part. There the window must not be found at all,
    // so that a click can go to whatever is behind it.
    EXPECT_EQ(Window::windowAtScreenPoint(window.convertBaseToScreen({20, 80})), &window);
    EXPECT_EQ(Window::windowAtScreenPoint(window.convertBaseToScreen({80, 20})), nullptr);

    // An opaque window takes clicks everywhere.
    Window opaque(QRectF(0, 0, 100, 100), Window::Borderless, Window::Buffered, false);
    opaque.show();
    opaque.repaint();
    EXPECT_TRUE(opaque.inputMask().contains(QPoint(70, 70)));
}

TEST(KXCoverView, SwallowsPressesThatWouldReachItsSuperview)
{
    struct Recorder : ViewNode
    {
        using ViewNode::ViewNode;
        // Counts the presses that were not handled by a subview and therefore travelled up to this
        // view.
        void mouseDown(const platform::MouseEvent &) override { ++downs; }
        int downs = 0;
    };
    Window window(QRectF(0, 0, 100, 100), Window::Borderless, Window::Buffered, false);
    auto *recorder = new Recorder(QRectF(0, 0, 100, 100));
    window.contentView()->addSubview(recorder);
    // The cover takes the lower left quarter and the plain view the upper right one, so (20, 20)
    // and (70, 70) each hit exactly one of them.
    recorder->addSubview(new KXCoverView(QRectF(0, 0, 50, 50)));
    recorder->addSubview(new ViewNode(QRectF(50, 50, 50, 50)));
    window.show();
    press(window, {20, 20});
    release(window, {20, 20});
    EXPECT_EQ(recorder->downs, 0);
    // A plain view passes the press on.
    press(window, {70, 70});
    release(window, {70, 70});
    EXPECT_EQ(recorder->downs, 1);
}

TEST(KXDrawingViews, AlphaMaskHalvesAndClearColorClears)
{
    Window window(QRectF(0, 0, 100, 100), Window::Borderless, Window::Buffered, false);
    // The window has to be see-through itself. An opaque background would fill in behind the
    // picture and hide the lowered alpha values measured below.
    window.setOpaque(false);
    window.setBackgroundColor(Qt::transparent);
    auto *picture = new ViewNode(QRectF(0, 0, 100, 100));
    picture->setImage(solid(Qt::red, 100, 100));
    window.contentView()->addSubview(picture);
    // Both views act on what has already been drawn, so they must be added after the picture. The
    // mask covers the left half, where alpha 255 drops to about 128, and the clearing view covers
    // x 50 to 70 and y 0 to 20, where it drops to 0. At (75, 50) neither applies.
    window.contentView()->addSubview(new KXAlphaMaskView(QRectF(0, 0, 50, 100)));
    window.contentView()->addSubview(new KXClearColorView(QRectF(50, 0, 20, 20)));
    const QImage content = window.renderContent();
    EXPECT_NEAR(pixelAt(content, 25, 50).alpha(), 128, 2);
    EXPECT_EQ(pixelAt(content, 75, 50).alpha(), 255);
    EXPECT_EQ(pixelAt(content, 55, 10).alpha(), 0);
}

TEST(KXVerticalCenteringFieldCell, CentresTheTextLine)
{
    platform::TextFieldCell plain;
    KXVerticalCenteringFieldCell centred;
    centred.setStringValue("Text");
    plain.setStringValue("Text");
    const QRectF bounds(0, 0, 200, 60);
    const QRectF base = plain.drawingRectForBounds(bounds);
    const QRectF rect = centred.drawingRectForBounds(bounds);
    const qreal line = centred.cellSizeForBounds(bounds).height();
    // The line must be lower than the 60 point bounds, or there would be no free space to share
    // out above and below it.
    ASSERT_GT(line, 0);
    ASSERT_LT(line, 60);
    // The rectangle is moved by half of the free height and keeps its size. With a base height of
    // 60 and a line of 16, for example, it would move by (60 - 16) / 2 = 22.
    EXPECT_DOUBLE_EQ(rect.y(), base.y() + (base.height() - line) / 2);
    EXPECT_EQ(rect.x(), base.x());
    EXPECT_EQ(rect.size(), base.size());

    // In a field, the text's ink sits around the middle.
    Window window(QRectF(0, 0, 200, 60), Window::Borderless, Window::Buffered, false);
    window.setBackgroundColor(Qt::white);
    auto *field = new platform::TextField(QRectF(0, 0, 200, 60));
    field->setCell(std::make_unique<KXVerticalCenteringFieldCell>());
    // Capital letters without descenders keep the dark rows close together, so their middle is a
    // fair measure of where the line sits.
    field->setStringValue("HHHH");
    window.contentView()->addSubview(field);
    const QImage content = window.renderContent();
    // The first dark row found becomes top and the last one bottom. Both stay -1 if nothing was
    // drawn, which the assertion after the loops catches.
    int top = -1, bottom = -1;
    for (int y = 0; y < content.height(); ++y) {
        for (int x = 0; x < 100; ++x) {
            if (content.pixelColor(x, y).lightness() < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
    }
    ASSERT_GE(top, 0);
    EXPECT_NEAR((top + bottom) / 2.0, 30, 6);
}

TEST(KXViewCategory, CursorInsideUsesTheMouseLocationAndTheViewsFlip)
{
    // A null view and a view outside any window both give false, so callers need not check for
    // either beforehand.
    EXPECT_FALSE(KXViewCategory::cursorInside(nullptr, QRectF(0, 0, 10, 10)));
    ViewNode loose(QRectF(0, 0, 10, 10));
    EXPECT_FALSE(KXViewCategory::cursorInside(&loose, QRectF(0, 0, 10, 10)));

    Window window(QRectF(50, 50, 100, 100), Window::Borderless, Window::Buffered, false);
    auto *view = new ViewNode(QRectF(10, 10, 40, 40));
    window.contentView()->addSubview(view);
    window.show();
    // The view starts at (10, 10) and is 40 wide, so content point (30, 30) is (20, 20) inside it,
    // while (70, 30) becomes x = 60 and lies beyond its right edge.
    placeCursor(window, {30, 30});
    EXPECT_TRUE(KXViewCategory::cursorInside(view, view->bounds()));
    placeCursor(window, {70, 30});
    EXPECT_FALSE(KXViewCategory::cursorInside(view, view->bounds()));

    // The top edge belongs to a y-up rectangle, the bottom one does not; flipped the other way.
    const QRectF r(0, 0, 10, 10);
    EXPECT_TRUE(KXViewCategory::mouseInRect({5, 10}, r, false));
    EXPECT_FALSE(KXViewCategory::mouseInRect({5, 0}, r, false));
    EXPECT_TRUE(KXViewCategory::mouseInRect({5, 0}, r, true));
    EXPECT_FALSE(KXViewCategory::mouseInRect({5, 10}, r, true));
    // Horizontally the flip plays no part in the rule: the left edge belongs to the rectangle and
    // the right one does not. Two rectangles side by side therefore never both claim a point on
    // their common edge.
    EXPECT_TRUE(KXViewCategory::mouseInRect({0, 5}, r, false));
    EXPECT_FALSE(KXViewCategory::mouseInRect({10, 5}, r, false));
}

TEST(KXMenuCategory, LocalizesLocalTitlesAtAnyDepth)
{
    SkinBundle bundle;
    QDir().mkpath(bundle.resources() + "/en.lproj");
    // The table also holds FNC_TIP_1004, so when that title stays as it is below, the reason is
    // its missing LOCAL prefix and not a missing entry.
    platform::PropertyList::writeFile(bundle.resources() + "/en.lproj/Localizable.strings",
                                      QVariantMap{{"LOCAL0122", "Settings..."}, {"LOCAL0001", "About"},
                                                  {"FNC_TIP_1004", "Tip"}});
    QMenu menu;
    menu.addAction("LOCAL0001");
    menu.addAction("Plain title");
    menu.addAction("FNC_TIP_1004");
    QMenu *sub = menu.addMenu("Sub");
    // This submenu hangs below one with a plain title. The walk must go on through menus whose own
    // title is not translated, or the action inside would keep its key.
    QMenu *deeper = sub->addMenu("LOCAL_missing");
    deeper->addAction("LOCAL0122");

    KXMenuCategory::localize(&menu);
    EXPECT_EQ(menu.actions().at(0)->text(), "About");
    EXPECT_EQ(menu.actions().at(1)->text(), "Plain title");
    EXPECT_EQ(menu.actions().at(2)->text(), "FNC_TIP_1004");
    EXPECT_EQ(sub->title(), "Sub");
    // A key the table lacks shows the key.
    EXPECT_EQ(deeper->title(), "LOCAL_missing");
    EXPECT_EQ(deeper->actions().at(0)->text(), "Settings...");
}
