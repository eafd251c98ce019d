#pragma once

#include <QIcon>
#include <QString>
#include <vector>

constexpr int TOOLBAR_BUTTON_WIDTH = 16;
constexpr int TOOLBAR_BUTTON_HEIGHT = 15;

// The device pixel ratios that have tool bar images of their own, drawn for them; Qt picks the
// one for the screen, so no button image is scaled at these ratios.
constexpr qreal TOOLBAR_SCALES[] = {1, 1.5, 2, 3};
constexpr int TOOLBAR_SCALE_COUNT = 4;

// A button image's size in device pixels at a ratio, as Qt asks for it.
QSize ToolBarImageSize(qreal scale);

// A tool bar resource: its buttons in order, ID_SEPARATOR (0) standing for a gap, and the
// image strip holding one 16 x 15 image per button in button order.
struct CToolBarLayout {
    int id;                  // IDR_MAINFRAME or IDR_MAPTOOL
    const char* imageStrip;  // Qt resource path of the strip
    std::vector<int> items;
};

// Null for an id that is no tool bar.
const CToolBarLayout* FindToolBarLayout(int id);

// The button image of a command on its tool bar, cut from the strip of each ratio; on a dark
// theme it is the variant with a light outline. Null when the command has no button.
QIcon ToolBarIcon(int commandId);

// The application icon at 32 x 32 and 16 x 16, each at every ratio.
QIcon AppIcon();

// Decodes the images of the tool bars and the icon, which needs no QGuiApplication; start-up
// has it done on a thread of its own while Qt connects to the display, and whoever needs them
// first afterwards finds them decoded, or waits until they are.
void DecodeImages();
