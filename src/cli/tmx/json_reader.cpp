/*
 * Reads a JSON map into the neutral TiledSource, which ImportTiledSource then checks and converts.
 * The parser descends from the map object to its first tileset and first tile layer, and only
 * counts the further ones. Structural faults such as a missing member or a wrong type stop it at
 * once with a message in m_error. What is well formed but perhaps unsupported is recorded in
 * m_source and left to the import's rules.
 */
#include "cli/tmx/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace {

// Whole numbers a double holds exactly; ids and sizes stay far below.
constexpr double MAX_EXACT = 9007199254740992.0;

// Accepts 3 and 3.0, which JSON does not tell apart, and refuses -1, 2.5 and numbers written as
// strings. On failure `out` keeps its value.
bool WholeNumber(const QJsonValue& value, uint64_t& out) {
    if (!value.isDouble()) return false;
    const double number = value.toDouble();
    // The negated comparison also turns away NaN, and the range is checked before the cast because
    // converting a double that does not fit is undefined.
    if (!(number >= 0) || number > MAX_EXACT || std::floor(number) != number) return false;
    out = uint64_t(number);
    return true;
}

// Fills a TiledSource from the JSON object tree; the import's rules come afterwards.
class CJsonParser {
public:
    // On failure the result carries only the error; the partly filled m_source is not passed on.
    TiledImport Run(const QByteArray& bytes) {
        if (Read(bytes)) return ImportTiledSource(m_source);
        TiledImport result;
        result.error = m_error;
        return result;
    }

private:
    // Returns false so that a caller can record the reason and leave in one statement.
    bool Fail(std::string reason) {
        m_error = std::move(reason);
        return false;
    }

    // A number member; an absent one is an error when required, else leaves `out` alone.
    bool Number(const QJsonObject& object, const char* owner, const char* key, uint64_t& out,
                bool required = true) {
        // An absent key comes back as undefined, which differs from an explicit null: null is
        // refused even for an optional member.
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined() && !required) return true;
        if (value.isUndefined())
            return Fail(std::string("the ") + owner + " has no \"" + key + "\"");
        if (!WholeNumber(value, out))
            return Fail(std::string("the ") + owner + "'s \"" + key +
                        "\" is not a supported number");
        return true;
    }

    bool Read(const QByteArray& bytes) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            return Fail("the file is not valid JSON (at byte " + std::to_string(error.offset) +
                        ": " + error.errorString().toStdString() + ")");
        if (!document.isObject()) return Fail("the file is not a JSON map (it holds no object)");
        const QJsonObject map = document.object();
        // A missing type, or one that is not a string, counts as "map"; only another string is
        // refused.
        const QString type = map.value(QLatin1String("type")).toString(QStringLiteral("map"));
        if (type != QLatin1String("map"))
            return Fail("the file is not a JSON map (its type is \"" + type.toStdString() + "\")");
        m_source.orientation = map.value(QLatin1String("orientation")).toString().toStdString();
        // Tiled writes a boolean, or nothing before version 1.1.
        const QJsonValue infinite = map.value(QLatin1String("infinite"));
        if (!infinite.isUndefined() && !infinite.isBool())
            return Fail("the map's \"infinite\" is not true or false");
        m_source.infinite = infinite.toBool(false);

        // The increment comes first, so each tileset is counted but only the first is read. A
        // missing or mistyped "tilesets" acts as an empty array and leaves the count at 0.
        for (const QJsonValue tileset : map.value(QLatin1String("tilesets")).toArray())
            if (++m_source.tilesetCount == 1 && !ReadTileset(tileset.toObject())) return false;
        for (const QJsonValue layer : map.value(QLatin1String("layers")).toArray()) {
            const QString layerType = layer.toObject().value(QLatin1String("type")).toString();
            if (layerType == QLatin1String("tilelayer")) {
                if (++m_source.tileLayerCount == 1 && !ReadLayer(layer.toObject())) return false;
            } else if (layerType.isEmpty()) {
                // Also reached when the type is not a string or the entry is not an object, as
                // both give an empty string.
                return Fail("the map has a layer without a \"type\"");
            } else if (m_source.otherLayer.empty()) {
                // Keeps the first layer type that is not a tile layer, in quotes; later ones do
                // not replace it.
                m_source.otherLayer = "\"" + layerType.toStdString() + "\"";
            }
        }
        return true;
    }

    bool ReadTileset(const QJsonObject& tileset) {
        // An external tileset keeps its margin and spacing in another file, so nothing more is
        // read from this object and firstGid stays as it was.
        m_source.tilesetExternal = tileset.contains(QLatin1String("source"));
        if (m_source.tilesetExternal) return true;
        return Number(tileset, "tileset", "firstgid", m_source.firstGid) &&
               Number(tileset, "tileset", "margin", m_source.margin, false) &&
               Number(tileset, "tileset", "spacing", m_source.spacing, false);
    }

    // Records the layer's size and storage form, then takes its data either as raw base64 text or
    // as a list of ids. The data is not compared with width x height here.
    bool ReadLayer(const QJsonObject& layer) {
        if (!Number(layer, "layer", "width", m_source.layerWidth) ||
            !Number(layer, "layer", "height", m_source.layerHeight))
            return false;
        m_source.layerChunked = layer.contains(QLatin1String("chunks"));
        // "encoding" may be left out for a plain array, so its absence means csv.
        const QString encoding =
            layer.value(QLatin1String("encoding")).toString(QStringLiteral("csv"));
        m_source.encodingName = encoding.toStdString();
        m_source.compression = layer.value(QLatin1String("compression")).toString().toStdString();
        m_source.encoding = encoding == QLatin1String("csv")      ? TileEncoding::IdArray
                            : encoding == QLatin1String("base64") ? TileEncoding::Base64
                                                                  : TileEncoding::Other;
        // Such a layer is passed on without its data, so the import's rules can judge the form
        // itself rather than this parser complaining of missing "data".
        if (m_source.layerChunked || m_source.encoding == TileEncoding::Other) return true;

        const QJsonValue data = layer.value(QLatin1String("data"));
        if (data.isUndefined()) return Fail("the layer has no \"data\"");
        if (m_source.encoding == TileEncoding::Base64) {
            if (!data.isString()) return Fail("the layer's base64 \"data\" is not a string");
            // Kept as encoded text: neither base64 nor compression is undone here.
            m_source.text = data.toString().toLatin1();
            return true;
        }
        if (!data.isArray()) return Fail("the layer's \"data\" is not an array of tile ids");
        const QJsonArray ids = data.toArray();
        // One past the largest layer is enough to tell that there are too many.
        const qsizetype keep = std::min<qsizetype>(
            ids.size(), qsizetype(TMX_MAX_LAYER_TILES) * TMX_MAX_LAYER_TILES + 1);
        m_source.ids.reserve(size_t(keep));
        // Entries beyond `keep` are neither checked nor stored, which bounds the memory the id
        // list takes; within it, one bad entry fails the whole layer.
        for (qsizetype i = 0; i < keep; ++i) {
            const QJsonValue id = ids.at(i);
            uint64_t gid = 0;
            if (!WholeNumber(id, gid))
                return Fail("the layer data holds something that is not a tile id");
            m_source.ids.push_back(gid);
        }
        return true;
    }

    std::string m_error;
    TiledSource m_source;
};

}  // namespace

// Each call needs a fresh parser, because the counts and ids in m_source add up and are not reset.
TiledImport ReadTiledJson(const QByteArray& bytes) { return CJsonParser().Run(bytes); }
