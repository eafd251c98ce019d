#pragma once

#include <functional>

class CMapSizeDlg;
class CTessellorDoc;
class IDocWindows;

// Runs the size dialog and returns its result (QDialog::Accepted or Rejected).
using MapSizeDialogRunner = std::function<int(CMapSizeDlg&)>;

// The map size command: the dialog on the document's four values, copied back on OK; the
// windows (when there are any) lay the view out and repaint it either way.
void ResizeMap(CTessellorDoc& doc, IDocWindows* windows, const MapSizeDialogRunner& run);
