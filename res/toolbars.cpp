#include "res/toolbars.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <iterator>

#include "res/command_ids.h"
#include "res/command_table.h"
#include "res/resources.h"
#include "res/themed_icon_engine.h"

namespace {

const CToolBarLayout MAIN_TOOLBAR = {
    IDR_MAINFRAME,
    ":/res/images/toolbar_main.png",
    {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY,
     ID_EDIT_PASTE, ID_SEPARATOR, ID_APP_ABOUT},
};

const CToolBarLayout MAP_TOOLBAR = {
    IDR_MAPTOOL,
    ":/res/images/toolbar_maptool.png",
    {ID_TOOL_SELECT, ID_SEPARATOR, ID_TOOL_PEN, ID_TOOL_LINE, ID_TOOL_RECT, ID_TOOL_FILL},
};

// Buttons added beyond the original strips keep their images in a strip of their own, read
// the first time the button is drawn, so start-up reads no more images than before.
struct COwnImage {
    int commandId;
    CToolBarLayout strip;
};

const COwnImage OWN_IMAGES[] = {
    {ID_TOOL_FILL, {IDR_MAPTOOL, ":/res/images/toolbar_fill.png", {ID_TOOL_FILL}}},
};

// Our images are PNG: told so, the reader goes straight to Qt's own decoder instead of
// loading every image format plugin to ask whether it reads the file.
QImage ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// A strip's image at a ratio and in a variant: "toolbar_main.png" becomes
// "toolbar_main_dark@1.5x.png".
QString StripPath(const CToolBarLayout& bar, int scale, bool dark) {
    QString path = QString::fromLatin1(bar.imageStrip);
    path.chop(4);
    if (dark) path += QLatin1String("_dark");
    if (scale > 0) path += QLatin1Char('@') + QString::number(TOOLBAR_SCALES[scale]) + 'x';
    return path + QLatin1String(".png");
}

// A one-image strip's image at every ratio, in a variant.
QIcon OwnButtonIcon(const CToolBarLayout& strip, bool dark) {
    InitTessellorResources();
    QIcon icon;
    for (int s = 0; s < TOOLBAR_SCALE_COUNT; ++s) {
        QImage image = ReadPng(StripPath(strip, s, dark));
        if (image.isNull()) continue;
        image.setDevicePixelRatio(1);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

const COwnImage* FindOwnImage(int commandId) {
    for (const COwnImage& own : OWN_IMAGES)
        if (own.commandId == commandId) return &own;
    return nullptr;
}

QIcon OwnImageIcon(const COwnImage& own) {
    const CToolBarLayout* strip = &own.strip;
    return QIcon(new CThemedIconEngine([strip] { return OwnButtonIcon(*strip, false); },
                                       [strip] { return OwnButtonIcon(*strip, true); }));
}

// Both tool bars' strips of a variant at every ratio.
struct CStrips {
    QImage main[TOOLBAR_SCALE_COUNT], map[TOOLBAR_SCALE_COUNT];
};

CStrips ReadStrips(bool dark) {
    CStrips strips;
    for (int s = 0; s < TOOLBAR_SCALE_COUNT; ++s) {
        strips.main[s] = ReadPng(StripPath(MAIN_TOOLBAR, s, dark));
        strips.map[s] = ReadPng(StripPath(MAP_TOOLBAR, s, dark));
    }
    return strips;
}

// The window icon's sizes: 16 and 32 pixels at every ratio.
constexpr int APP_ICON_SIZES[] = {16, 24, 32, 48, 64, 96};

QString AppIconPath(int size) {
    return size == 32 ? QStringLiteral(":/res/icons/tessellor.png")
                      : QStringLiteral(":/res/icons/tessellor_%1.png").arg(size);
}

struct CDecodedImages {
    CStrips strips;
    QImage icons[std::size(APP_ICON_SIZES)];
};

// Each image is decoded once for the run.
const CDecodedImages& DecodedImages() {
    static const CDecodedImages images = [] {
        InitTessellorResources();
        CDecodedImages decoded{ReadStrips(false), {}};
        for (size_t i = 0; i < std::size(APP_ICON_SIZES); ++i)
            decoded.icons[i] = ReadPng(AppIconPath(APP_ICON_SIZES[i]));
        return decoded;
    }();
    return images;
}

// Only a dark theme asks for these, and then once.
const CStrips& DarkStrips() {
    static const CStrips strips = [] {
        InitTessellorResources();
        return ReadStrips(true);
    }();
    return strips;
}

// The button's image at every ratio, each cut from its own strip.
QIcon ButtonIcon(const CStrips& strips, const CToolBarLayout& bar, int image) {
    QIcon icon;
    for (int s = 0; s < TOOLBAR_SCALE_COUNT; ++s) {
        const QSize size = ToolBarImageSize(TOOLBAR_SCALES[s]);
        const QImage& strip = bar.id == IDR_MAINFRAME ? strips.main[s] : strips.map[s];
        if (strip.isNull()) continue;
        QImage button = strip.copy(image * size.width(), 0, size.width(), size.height());
        // The reader takes a ratio from an "@2x" name; the icon is to tell them by size alone.
        button.setDevicePixelRatio(1);
        icon.addPixmap(QPixmap::fromImage(button));
    }
    return icon;
}

}  // namespace

QSize ToolBarImageSize(qreal scale) {
    return QSize(TOOLBAR_BUTTON_WIDTH, TOOLBAR_BUTTON_HEIGHT) * scale;
}

const CToolBarLayout* FindToolBarLayout(int id) {
    if (id == IDR_MAINFRAME) return &MAIN_TOOLBAR;
    if (id == IDR_MAPTOOL) return &MAP_TOOLBAR;
    return nullptr;
}

QIcon ToolBarIcon(int commandId) {
    if (const COwnImage* own = FindOwnImage(commandId)) return OwnImageIcon(*own);
    const CCommandInfo* c = FindCommand(commandId);
    const CToolBarLayout* bar = c ? FindToolBarLayout(c->toolBar) : nullptr;
    if (!bar || c->image < 0) return QIcon();
    QIcon light = ButtonIcon(DecodedImages().strips, *bar, c->image);
    if (light.isNull()) return QIcon();
    const int image = c->image;
    return QIcon(new CThemedIconEngine(
        std::move(light), [bar, image] { return ButtonIcon(DarkStrips(), *bar, image); }));
}

QIcon AppIcon() {
    QIcon icon;
    for (const QImage& image : DecodedImages().icons) icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}
