// The tool bar images as Qt draws them at each device pixel ratio and on a dark theme, held
// against the strips drawn for that ratio and variant.
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QProcess>
#include <QSet>
#include <QToolBar>
#include <cmath>

#include "app_fixture.h"
#include "res/command_ids.h"
#include "res/themed_icon_engine.h"
#include "res/toolbars.h"

namespace {

struct CButton {
    int id;
    const char* strip;
    int slot;
};

const CButton BUTTONS[] = {
    {ID_FILE_NEW, "toolbar_main", 0},     {ID_FILE_OPEN, "toolbar_main", 1},
    {ID_FILE_SAVE, "toolbar_main", 2},    {ID_EDIT_CUT, "toolbar_main", 3},
    {ID_EDIT_COPY, "toolbar_main", 4},    {ID_EDIT_PASTE, "toolbar_main", 5},
    {ID_APP_ABOUT, "toolbar_main", 6},    {ID_TOOL_SELECT, "toolbar_maptool", 0},
    {ID_TOOL_PEN, "toolbar_maptool", 1},  {ID_TOOL_LINE, "toolbar_maptool", 2},
    {ID_TOOL_RECT, "toolbar_maptool", 3}, {ID_TOOL_FILL, "toolbar_fill", 0},
};

const char* Tail(qreal scale) {
    if (scale == 1.5) return "@1.5x";
    if (scale == 2) return "@2x";
    if (scale == 3) return "@3x";
    return "";
}

// Straight from the file the drawing script wrote, so a loader that scales, blends or cuts at
// the wrong place cannot agree with it.
QImage DrawnImage(const CButton& b, qreal scale, bool dark) {
    const QString path = QStringLiteral(TESSELLOR_TEST_SOURCE_DIR "/../res/images/%1%2%3.png")
                             .arg(b.strip, dark ? "_dark" : "", Tail(scale));
    const QImage strip(path);
    EXPECT_FALSE(strip.isNull()) << path.toStdString();
    const QSize size = QSize(16, 15) * scale;
    return strip.copy(b.slot * size.width(), 0, size.width(), size.height())
        .convertToFormat(QImage::Format_ARGB32);
}

// Equal pixel for pixel; transparent pixels are equal whatever colour they carry.
bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAlpha(p) != qAlpha(q) || (qAlpha(p) != 0 && p != q)) return false;
        }
    return true;
}

QImage IconImage(int id, qreal scale) {
    return ToolBarIcon(id)
        .pixmap(QSize(16, 15), scale)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// The palette as qt6ct's or Fusion's dark schemes set it, for as long as it lives.
class CDarkPalette {
public:
    explicit CDarkPalette(QColor window, QColor button) : m_old(QApplication::palette()) {
        QPalette dark(window);
        dark.setColor(QPalette::Button, button);
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::ButtonText, Qt::white);
        QApplication::setPalette(dark);
    }
    ~CDarkPalette() { QApplication::setPalette(m_old); }

private:
    QPalette m_old;
};

double Luminance(QRgb c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lowest contrast against the background among the pixels where the picture meets it:
// opaque pixels with a transparent neighbour or on the image's rim.
double EdgeContrast(const QImage& image, QRgb background) {
    double lowest = 21;
    auto clear = [&](int x, int y) {
        return x < 0 || y < 0 || x >= image.width() || y >= image.height() ||
               qAlpha(image.pixel(x, y)) == 0;
    };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (clear(x, y)) continue;
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) edge = edge || clear(x + dx, y + dy);
            if (edge) lowest = std::min(lowest, Contrast(image.pixel(x, y), background));
        }
    return lowest;
}

// Where `part` lies in `whole` with every opaque pixel equal, or (-1, -1).
QPoint Find(const QImage& whole, const QImage& part) {
    for (int y = 0; y + part.height() <= whole.height(); ++y)
        for (int x = 0; x + part.width() <= whole.width(); ++x) {
            bool same = true;
            for (int py = 0; same && py < part.height(); ++py)
                for (int px = 0; same && px < part.width(); ++px) {
                    const QRgb p = part.pixel(px, py);
                    same = qAlpha(p) == 0 || whole.pixel(x + px, y + py) == p;
                }
            if (same) return QPoint(x, y);
        }
    return QPoint(-1, -1);
}

}  // namespace

// What the style draws from: at each ratio the image drawn for it, not another one scaled.
TEST(ToolBarImagesTest, EachRatioGetsTheImageDrawnForIt) {
    for (qreal scale : TOOLBAR_SCALES)
        for (const CButton& b : BUTTONS) {
            const QImage icon = IconImage(b.id, scale);
            EXPECT_EQ(icon.size(), ToolBarImageSize(scale)) << b.id << " at " << scale;
            EXPECT_TRUE(SamePixels(icon, DrawnImage(b, scale, false))) << b.id << " at " << scale;
        }
}

TEST(ToolBarImagesTest, AppIconHasItsOwnImageAtEveryRatio) {
    for (int size : {16, 32})
        for (qreal scale : TOOLBAR_SCALES) {
            const QPixmap pixmap = AppIcon().pixmap(QSize(size, size), scale);
            const int device = qRound(size * scale);
            EXPECT_EQ(pixmap.size(), QSize(device, device)) << size << " at " << scale;
            const QString name = device == 32 ? QStringLiteral("tessellor.png")
                                              : QStringLiteral("tessellor_%1.png").arg(device);
            const QImage drawn(QStringLiteral(TESSELLOR_TEST_SOURCE_DIR "/../res/icons/") + name);
            EXPECT_TRUE(SamePixels(pixmap.toImage().convertToFormat(QImage::Format_ARGB32),
                                   drawn.convertToFormat(QImage::Format_ARGB32)))
                << size << " at " << scale;
        }
}

// A dark theme gets the variant with the light outline; the light theme the design as it is,
// also after the theme changed back.
TEST(ToolBarImagesTest, DarkThemeGetsTheOutlinedVariantWithContrast) {
    const struct {
        QColor window, button;
    } themes[] = {
        {QColor(53, 53, 53), QColor(53, 53, 53)},  // Fusion's dark scheme
        {QColor(49, 54, 59), QColor(49, 54, 59)},  // a blue-grey dark scheme
        {QColor(30, 30, 30), QColor(90, 90, 90)},  // raised buttons on a near-black window
    };
    for (const auto& theme : themes) {
        const CDarkPalette dark(theme.window, theme.button);
        for (qreal scale : TOOLBAR_SCALES)
            for (const CButton& b : BUTTONS) {
                const QImage icon = IconImage(b.id, scale);
                EXPECT_TRUE(SamePixels(icon, DrawnImage(b, scale, true)))
                    << b.id << " at " << scale;
                for (QColor background : {theme.window, theme.button})
                    EXPECT_GE(EdgeContrast(icon, background.rgb()), 3.0)
                        << b.id << " at " << scale << " on " << background.name().toStdString();
            }
    }
    for (const CButton& b : BUTTONS)
        EXPECT_TRUE(SamePixels(IconImage(b.id, 1), DrawnImage(b, 1, false))) << b.id;
}

// The button as the frame shows it on a screen of the ratio this run was started with
// (below): the image drawn for that ratio appears whole, and every pixel where it lies is the
// button's own or a colour of the design.
TEST_F(AppTest, ButtonsShowTheImageDrawnForTheScreenRatio) {
    const QByteArray asked = qgetenv("TESSELLOR_TEST_SCREEN_RATIO");
    if (asked.isEmpty()) GTEST_SKIP() << "run by ButtonsOnAScaledScreen, at a ratio it sets";
    const qreal scale = asked.toDouble();
    ASSERT_TRUE(Start());
    ASSERT_EQ(frame->devicePixelRatio(), scale);
    QSet<QRgb> design;
    for (const CButton& b : BUTTONS) {
        const QImage drawn = DrawnImage(b, scale, false);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (qAlpha(drawn.pixel(x, y))) design.insert(drawn.pixel(x, y));
    }
    for (const CButton& b : BUTTONS) {
        QToolBar* bar =
            QString(b.strip) == "toolbar_main" ? frame->m_wndToolBar : frame->m_wndMapToolBar;
        QWidget* button = bar->widgetForAction(Router().Action(b.id));
        ASSERT_NE(button, nullptr) << b.id;
        const QImage shot = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = DrawnImage(b, scale, false);
        const QPoint at = Find(shot, drawn);
        ASSERT_NE(at, QPoint(-1, -1)) << b.id << " at " << scale;
        // A pressed button has a shade of its own: the button's colours are those around the
        // image.
        const QRect place(at, drawn.size());
        QSet<QRgb> own;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (!place.contains(x, y)) own.insert(shot.pixel(x, y));
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb p = shot.pixel(at.x() + x, at.y() + y);
                ASSERT_TRUE(design.contains(p) || own.contains(p))
                    << b.id << " at " << scale << ": " << QColor(p).name().toStdString() << " at "
                    << x << "," << y;
            }
    }
}

// Qt takes the screen's ratio from QT_SCALE_FACTOR when it starts, so each ratio is a run of
// its own of the test above.
TEST(ToolBarImagesTest, ButtonsOnAScaledScreenShowTheImageDrawnForIt) {
    for (qreal scale : TOOLBAR_SCALES) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_SCALE_FACTOR", QString::number(scale));
        env.insert("TESSELLOR_TEST_SCREEN_RATIO", QString::number(scale));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=AppTest.ButtonsShowTheImageDrawnForTheScreenRatio"});
        ASSERT_TRUE(child.waitForFinished(120000)) << scale;
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << "at " << scale << ":\n" << output.constData();
        EXPECT_FALSE(output.contains("SKIPPED ]")) << output.constData();
    }
}

// A button added beyond the original strips reads its image only when first drawn, so
// building the tool bars at start-up reads nothing more than before.
TEST(ToolBarImagesTest, ALazyIconReadsItsImageOnlyWhenDrawn) {
    int reads = 0;
    QIcon icon(new CThemedIconEngine(
        [&reads] {
            ++reads;
            return ToolBarIcon(ID_TOOL_RECT);
        },
        [] { return QIcon(); }));
    EXPECT_FALSE(icon.isNull());
    QAction action;
    action.setIcon(icon);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(icon.pixmap(QSize(16, 15)).size(), QSize(16, 15));
    icon.pixmap(QSize(16, 15));
    EXPECT_EQ(reads, 1);
}
