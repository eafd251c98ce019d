#pragma once

class CCommandRouter;
class QMenuBar;
class QToolBar;

// Fills a menu bar with the menus of IDR_MAINFRAME, one router action per item, and has the
// router update the commands before each menu opens.
void BuildMenuBar(QMenuBar* menuBar, CCommandRouter& router);

// Fills a tool bar with the buttons of a tool bar resource (IDR_MAINFRAME or IDR_MAPTOOL).
void BuildToolBar(QToolBar* toolBar, CCommandRouter& router, int toolBarId);
