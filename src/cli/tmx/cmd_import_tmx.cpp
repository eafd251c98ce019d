/*
 * Imports a TMX file as a map document. The file is read into memory under a size cap, parsed by
 * ReadTmx, copied cell by cell into a new document and saved.
 */
#include <QFile>
#include <QString>
#include <memory>

#include "cli/commands.h"
#include "cli/tmx/output_file.h"
#include "cli/tmx/tmx_reader.h"
#include "core/doc/map_file.h"
#include "core/doc/tessellor_doc.h"

// Far above any map the import accepts (1023 x 1023 tiles in CSV is about 12 MB), so a
// huge or endless input is refused before it is read into memory.
constexpr qint64 MAX_TMX_BYTES = 64 * 1024 * 1024;

int RunImportTmx(const std::vector<std::string>& args) {
    // A lone "-" passes as a path, since only longer arguments that begin with a dash count as
    // options.
    if (args.size() != 2 || (args[0].size() > 1 && args[0][0] == '-') ||
        (args[1].size() > 1 && args[1][0] == '-'))
        return UsageError(*FindCliCommand("import-tmx"));
    const std::string& in = args[0];
    const std::string& out = args[1];

    QFile file(QString::fromStdString(in));
    if (!file.open(QIODevice::ReadOnly)) return Refuse(in, file.errorString().toStdString());
    // Asking for one byte beyond the cap tells a file of exactly 64 MB, which is accepted, from a
    // larger one.
    const QByteArray bytes = file.read(MAX_TMX_BYTES + 1);
    if (bytes.size() > MAX_TMX_BYTES) return Refuse(in, "the file is larger than 64 MB");
    // A failed read can still return some bytes, so the error is checked before they are parsed.
    if (file.error() != QFileDevice::NoError) return Refuse(in, file.errorString().toStdString());

    const TmxImport map = ReadTmx(bytes);
    if (!map.ok()) return Refuse(in, map.error);

    auto doc = std::make_unique<CTessellorDoc>();
    doc->m_mapWidth = map.width;
    doc->m_mapHeight = map.height;
    // Both bounds are inclusive and cells are stored column by column, height + 1 to a column.
    // With width 3 and height 2 there are 12 cells, and cell (1, 2) is at 1 * 3 + 2 = 5.
    for (uint32_t x = 0; x <= map.width; ++x)
        for (uint32_t y = 0; y <= map.height; ++y)
            doc->SetCell(x, y, map.cells[size_t(x) * (map.height + 1) + y]);
    const MapResult saved = SaveMapFile(*doc, out);
    if (!saved.ok()) return Refuse(out, DescribeMapError(saved));
    return 0;
}
