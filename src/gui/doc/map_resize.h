#pragma once

#include <functional>

class CMapSizeDlg;
class CTessellorDoc;
class CTessellorView;

// Runs the size dialog and returns its result (QDialog::Accepted or Rejected).
using MapSizeDialogRunner = std::function<int(CMapSizeDlg&)>;

// The map size command: the dialog on the document's four values, copied back on OK; the
// view (when there is one) is laid out and repainted either way.
void ResizeMap(CTessellorDoc& doc, CTessellorView* view, const MapSizeDialogRunner& run);
