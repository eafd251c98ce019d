#include "cli/tmx/tmx_reader.h"

#include <QXmlStreamReader>

#include "cli/tmx/tile_data_decoder.h"
#include "cli/tmx/tile_ids_to_cells.h"

namespace {

struct LayerData {
    uint32_t width = 0;
    uint32_t height = 0;
    QByteArray encoding;
    QByteArray compression;
    QByteArray text;
};

class CTmxParser {
public:
    explicit CTmxParser(const QByteArray& bytes) : m_xml(bytes) {}

    TmxImport Run() {
        TmxImport result;
        if (!ReadMap()) {
            result.error = m_error;
            return result;
        }
        const size_t count = size_t(m_layer.width) * m_layer.height;
        DecodedTiles tiles = m_layer.encoding == "csv"
                                 ? DecodeCsvTiles(m_layer.text, count)
                                 : DecodeBase64Tiles(m_layer.text, m_layer.compression, count);
        if (!tiles.ok()) {
            result.error = tiles.error;
            return result;
        }
        return TileIdsToCells(tiles.gids, m_layer.width, m_layer.height, m_firstGid);
    }

private:
    bool Fail(std::string reason) {
        if (m_error.empty()) m_error = std::move(reason);
        return false;
    }

    // Parses a whole attribute as a decimal number no larger than `limit`.
    bool Number(const char* element, const char* name, uint64_t limit, uint32_t& out) {
        const QString text = m_xml.attributes().value(QLatin1String(name)).toString();
        if (text.isEmpty())
            return Fail(std::string("the <") + element + "> element has no " + name + " attribute");
        bool ok = false;
        const qulonglong value = text.toULongLong(&ok);
        if (!ok || value > limit)
            return Fail(std::string("the ") + element + " " + name + " \"" + text.toStdString() +
                        "\" is not a supported number");
        out = uint32_t(value);
        return true;
    }

    QByteArray Attribute(const char* name) const {
        return m_xml.attributes().value(QLatin1String(name)).toString().toUtf8();
    }

    bool ReadMap() {
        if (!m_xml.readNextStartElement())
            return Fail(m_xml.hasError() ? XmlError() : "the file holds no XML element");
        if (m_xml.name() != QLatin1String("map"))
            return Fail("the file is not a TMX map (its root element is not <map>)");
        const QByteArray orientation = Attribute("orientation");
        if (orientation != "orthogonal")
            return Fail("only orthogonal maps are supported, not \"" + orientation.toStdString() +
                        "\"");
        if (Attribute("infinite") == "1") return Fail("infinite maps are not supported");

        int tilesets = 0, layers = 0;
        while (m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            if (name == QLatin1String("tileset")) {
                if (++tilesets > 1) return Fail("maps with several tilesets are not supported");
                if (!ReadTileset()) return false;
            } else if (name == QLatin1String("layer")) {
                if (++layers > 1) return Fail("maps with several layers are not supported");
                if (!ReadLayer()) return false;
            } else if (name == QLatin1String("objectgroup") ||
                       name == QLatin1String("imagelayer") || name == QLatin1String("group")) {
                return Fail("maps with several layers are not supported (the map has an <" +
                            name.toString().toStdString() + ">)");
            } else {
                m_xml.skipCurrentElement();  // properties, editor settings: nothing to keep
            }
        }
        while (!m_xml.atEnd()) m_xml.readNext();  // so junk after </map> is noticed
        if (m_xml.hasError()) return Fail(XmlError());
        if (tilesets == 0) return Fail("the map has no tileset (one is needed)");
        if (layers == 0) return Fail("the map has no tile layer (one is needed)");
        return true;
    }

    bool ReadTileset() {
        if (m_xml.attributes().hasAttribute(QLatin1String("source")))
            return Fail("external tilesets (a <tileset> with a source) are not supported");
        if (!Number("tileset", "firstgid", 0x0FFFFFFF, m_firstGid)) return false;
        if (m_firstGid == 0) return Fail("the tileset's firstgid must be 1 or more");
        m_xml.skipCurrentElement();
        return true;
    }

    bool ReadLayer() {
        if (!Number("layer", "width", TMX_MAX_LAYER_TILES, m_layer.width) ||
            !Number("layer", "height", TMX_MAX_LAYER_TILES, m_layer.height)) {
            // Say plainly when the layer is merely too big.
            bool okW = false, okH = false;
            const auto w = m_xml.attributes().value(QLatin1String("width")).toULongLong(&okW);
            const auto h = m_xml.attributes().value(QLatin1String("height")).toULongLong(&okH);
            if (okW && okH && (w > TMX_MAX_LAYER_TILES || h > TMX_MAX_LAYER_TILES)) {
                m_error = "the layer is " + std::to_string(w) + " x " + std::to_string(h) +
                          " tiles; maps over 1023 x 1023 tiles are not supported";
            }
            return false;
        }
        if (m_layer.width == 0 || m_layer.height == 0)
            return Fail("the layer is " + std::to_string(m_layer.width) + " x " +
                        std::to_string(m_layer.height) + " tiles; it needs at least one tile");
        bool haveData = false;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("data")) {
                if (haveData) return Fail("the layer has more than one <data> element");
                haveData = true;
                if (!ReadData()) return false;
            } else {
                m_xml.skipCurrentElement();
            }
        }
        if (m_xml.hasError()) return Fail(XmlError());
        if (!haveData) return Fail("the layer has no <data> element");
        return true;
    }

    bool ReadData() {
        m_layer.encoding = Attribute("encoding");
        m_layer.compression = Attribute("compression");
        if (m_layer.encoding.isEmpty())
            return Fail("XML tile data (<data> without an encoding) is not supported");
        if (m_layer.encoding != "csv" && m_layer.encoding != "base64")
            return Fail("layer data encoding \"" + m_layer.encoding.toStdString() +
                        "\" is not supported (only csv and base64)");
        if (m_layer.encoding == "csv" && !m_layer.compression.isEmpty())
            return Fail("compressed CSV layer data is not supported");
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::Characters) {
                m_layer.text += m_xml.text().toUtf8();
            } else if (token == QXmlStreamReader::StartElement) {
                if (m_xml.name() == QLatin1String("chunk"))
                    return Fail("infinite maps (layer data in chunks) are not supported");
                return Fail("layer data with <" + m_xml.name().toString().toStdString() +
                            "> elements is not supported");
            } else if (token == QXmlStreamReader::EndElement) {
                return true;
            }
        }
        return Fail(XmlError());
    }

    std::string XmlError() const {
        return "the file is not well-formed XML (line " + std::to_string(m_xml.lineNumber()) +
               ": " + m_xml.errorString().toStdString() + ")";
    }

    QXmlStreamReader m_xml;
    std::string m_error;
    uint32_t m_firstGid = 0;
    LayerData m_layer;
};

}  // namespace

TmxImport ReadTmx(const QByteArray& bytes) { return CTmxParser(bytes).Run(); }
