/*
 * Turns a map's cells into comma-separated text, row by row.
 */
#include "cli/tmx/csv_writer.h"

#include "core/doc/tessellor_doc.h"

QByteArray WriteCellCsv(const CTessellorDoc& doc) {
    QByteArray text;
    // These are the last column and row, not counts: a width of 2 gives three numbers a line.
    const uint32_t width = LastWalked(doc.m_mapWidth), height = LastWalked(doc.m_mapHeight);
    // Three bytes a cell is only an estimate; longer numbers make the text grow.
    text.reserve(qsizetype(width + 1) * (height + 1) * 3);
    for (uint32_t y = 0; y <= height; ++y) {
        for (uint32_t x = 0; x <= width; ++x) {
            if (x > 0) text += ',';
            text += QByteArray::number(doc.Cell(x, y));
        }
        text += '\n';
    }
    return text;
}
