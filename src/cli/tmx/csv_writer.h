#pragma once

#include <QByteArray>

class CTessellorDoc;

// The walk range as text: one line per row, top row first, each the row's chip indices
// from column 0 to W separated by commas and ended by "\n".
QByteArray WriteCellCsv(const CTessellorDoc& doc);
