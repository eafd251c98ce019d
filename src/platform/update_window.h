#pragma once

class QWidget;

// Paints a shown window before returning, as the desktop's UpdateWindow does. A window just
// shown can only be painted once the window system has exposed it, a round trip to the display
// server away; this waits for that (a second at most, handling no user input meanwhile), and
// Qt paints the window as it is exposed. A window already exposed gets its pending paint.
void UpdateWindow(QWidget* widget);
