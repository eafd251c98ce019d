#pragma once

class QWidget;

// The application's main window, as the framework keeps it. Null before the application sets
// it and after that window is destroyed.
QWidget* AfxGetMainWnd();
void AfxSetMainWnd(QWidget* window);

// The owner a dialog opens over, as the framework picks it: the given parent, or the main
// window for a dialog made without one.
QWidget* DialogOwner(QWidget* parent);
