#include <QByteArray>
#include <memory>

#include "cli/commands.h"
#include "cli/output_file.h"
#include "cli/tmx/json_reader.h"
#include "cli/tmx/tmx_reader.h"
#include "core/doc/map_file.h"
#include "core/doc/read_file.h"
#include "core/doc/tessellor_doc.h"

namespace {

// Far above any map the import accepts (1023 x 1023 tiles in CSV is about 12 MB), so a
// huge or endless input is refused before it is read into memory.
constexpr size_t MAX_TILED_BYTES = 64 * 1024 * 1024;

// The first byte that is not blank or a UTF-8 byte order mark: '{' opens a JSON map, '<' XML.
char FirstMark(const QByteArray& bytes) {
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\n' || bytes[i] == '\r'))
        ++i;
    return i < bytes.size() ? bytes[i] : '\0';
}

bool ReadInputOrRefuse(const std::string& path, QByteArray& bytes) {
    std::vector<uint8_t> data;
    const ReadResult read = ReadRegularFile(path, MAX_TILED_BYTES, data, true);
    if (read.refusal == ReadRefusal::TooLarge) {
        Refuse(path, "the file is larger than 64 MB");
        return false;
    }
    if (!read.ok()) {
        Refuse(path, DescribeReadRefusal(read));
        return false;
    }
    bytes = QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
    return true;
}

int WriteImportedMap(const TiledImport& map, const std::string& out) {
    auto doc = std::make_unique<CTessellorDoc>();
    doc->m_mapWidth = map.width;
    doc->m_mapHeight = map.height;
    for (uint32_t x = 0; x <= map.width; ++x)
        for (uint32_t y = 0; y <= map.height; ++y)
            doc->SetCell(x, y, map.cells[size_t(x) * (map.height + 1) + y]);
    const MapResult saved = SaveMapFile(*doc, out, CLI_WRITE_OPTIONS);
    if (!saved.ok()) return Refuse(out, DescribeMapError(saved));
    return 0;
}

// Both imports: IN is read whole, and a map of the other format (told by its first mark) is
// refused with a pointer to the command that reads it.
int RunImport(const CliArgs& args, char otherMark, const char* otherRefusal,
              TiledImport (*read)(const QByteArray&)) {
    const std::string& in = args.positional[0];
    QByteArray bytes;
    if (!ReadInputOrRefuse(in, bytes)) return 1;
    if (FirstMark(bytes) == otherMark) return Refuse(in, otherRefusal);
    const TiledImport map = read(bytes);
    if (!map.ok()) return Refuse(in, map.error);
    return WriteImportedMap(map, args.positional[1]);
}

}  // namespace

int RunImportTmx(const CliArgs& args) {
    return RunImport(args, '{', "the file is a JSON map, not a TMX map (import-json reads it)",
                     ReadTmx);
}

int RunImportJson(const CliArgs& args) {
    return RunImport(args, '<', "the file is a TMX map, not a JSON map (import-tmx reads it)",
                     ReadTiledJson);
}
