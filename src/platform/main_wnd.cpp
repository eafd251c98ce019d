/*
 * Keeps the main window in a guarded pointer that turns null by itself when the window is
 * destroyed.
 */
#include "platform/main_wnd.h"

#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget> g_mainWnd;

}  // namespace

QWidget* AfxGetMainWnd() { return g_mainWnd.data(); }

void AfxSetMainWnd(QWidget* window) { g_mainWnd = window; }

QWidget* DialogOwner(QWidget* parent) { return parent ? parent : AfxGetMainWnd(); }
