#include "cli/tmx/csv_writer.h"

#include "core/doc/tessellor_doc.h"

QByteArray WriteCellCsv(const CTessellorDoc& doc) {
    QByteArray text;
    text.reserve(qsizetype(doc.m_mapWidth + 1) * (doc.m_mapHeight + 1) * 3);
    for (uint32_t y = 0; y <= doc.m_mapHeight; ++y) {
        for (uint32_t x = 0; x <= doc.m_mapWidth; ++x) {
            if (x > 0) text += ',';
            text += QByteArray::number(doc.Cell(x, y));
        }
        text += '\n';
    }
    return text;
}
