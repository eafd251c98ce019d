#pragma once

class CCommandRouter;
class QMainWindow;
class QMenuBar;
class QStatusBar;
class QToolBar;

// The menu bar of IDR_MAINFRAME as the resource has it: no icons, the separator below Exit
// kept, and the program's own commands clearing the message pane while highlighted.
void BuildFrameMenus(QMenuBar* bar, CCommandRouter& router);

// A flat, movable, floatable tool bar from a tool bar resource (IDR_MAINFRAME or IDR_MAPTOOL);
// the buttons of the program's own commands show no tooltip and clear the message pane.
QToolBar* BuildFrameToolBar(int resourceId, CCommandRouter& router, QMainWindow* frame);

// The status bar's message pane: the idle text "ﾚﾃﾞｨ" whenever no prompt is shown, and after
// each of the menu bar's menus closes.
void KeepIdleMessage(QStatusBar* bar, QMenuBar* menus);
