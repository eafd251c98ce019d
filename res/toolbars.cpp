#include "res/toolbars.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include "res/command_ids.h"
#include "res/command_table.h"
#include "res/resources.h"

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
    {ID_TOOL_SELECT, ID_SEPARATOR, ID_TOOL_PEN, ID_TOOL_LINE, ID_TOOL_RECT},
};

// Our images are PNG: told so, the reader goes straight to Qt's own decoder instead of
// loading every image format plugin to ask whether it reads the file.
QImage ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

struct CDecodedImages {
    QImage mainStrip, mapStrip, icon, icon16;
};

// Each image is decoded once for the run.
const CDecodedImages& DecodedImages() {
    static const CDecodedImages images = [] {
        InitTessellorResources();
        return CDecodedImages{ReadPng(QString::fromLatin1(MAIN_TOOLBAR.imageStrip)),
                              ReadPng(QString::fromLatin1(MAP_TOOLBAR.imageStrip)),
                              ReadPng(QStringLiteral(":/res/icons/tessellor.png")),
                              ReadPng(QStringLiteral(":/res/icons/tessellor_16.png"))};
    }();
    return images;
}

}  // namespace

const CToolBarLayout* FindToolBarLayout(int id) {
    if (id == IDR_MAINFRAME) return &MAIN_TOOLBAR;
    if (id == IDR_MAPTOOL) return &MAP_TOOLBAR;
    return nullptr;
}

QIcon ToolBarIcon(int commandId) {
    const CCommandInfo* c = FindCommand(commandId);
    const CToolBarLayout* bar = c ? FindToolBarLayout(c->toolBar) : nullptr;
    if (!bar || c->image < 0) return QIcon();
    const CDecodedImages& images = DecodedImages();
    const QPixmap strip =
        QPixmap::fromImage(bar->id == IDR_MAINFRAME ? images.mainStrip : images.mapStrip);
    if (strip.isNull()) return QIcon();
    return QIcon(strip.copy(c->image * TOOLBAR_BUTTON_WIDTH, 0, TOOLBAR_BUTTON_WIDTH,
                            TOOLBAR_BUTTON_HEIGHT));
}

QIcon AppIcon() {
    const CDecodedImages& images = DecodedImages();
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(images.icon));
    icon.addPixmap(QPixmap::fromImage(images.icon16));
    return icon;
}
