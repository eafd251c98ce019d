/*
 * Reads a TMX document in one forward pass, gathers what the import's rules need and leaves the
 * judgement to ImportTiledSource. ReadMap hands the first tileset to ReadTileset and the first
 * layer to ReadLayer, which hands the tile data to ReadData. They share one stream reader, so each
 * must leave it at a place from which its caller can go on. A failure is recorded by Fail and
 * passed up as false.
 */
#include "cli/tmx/tmx_reader.h"

#include <QXmlStreamReader>

namespace {

// Reads the XML into a TiledSource; the import's rules are applied afterwards, the same for
// both formats. Only what is wrong as TMX (not XML, not a map, unreadable numbers) stops it.
class CTmxParser {
public:
    explicit CTmxParser(const QByteArray& bytes) : m_xml(bytes) {}

    // Good for one run per parser, since the reader only moves forward and the counts and text in
    // m_source add up.
    TiledImport Run() {
        if (ReadMap()) return ImportTiledSource(m_source);
        TiledImport result;
        result.error = m_error;
        return result;
    }

private:
    // Keeps the first reason, the one nearest the cause, and returns false so that callers can
    // fail in a single statement.
    bool Fail(std::string reason) {
        if (m_error.empty()) m_error = std::move(reason);
        return false;
    }

    // Parses a whole attribute as a decimal number. An absent one is an error when required,
    // and otherwise leaves `out` as it was.
    bool Number(const char* element, const char* name, uint64_t& out, bool required = true) {
        const QString text = m_xml.attributes().value(QLatin1String(name)).toString();
        // An attribute that is present but empty counts as absent.
        if (text.isEmpty()) {
            if (!required) return true;
            return Fail(std::string("the <") + element + "> element has no " + name + " attribute");
        }
        bool ok = false;
        const qulonglong value = text.toULongLong(&ok);
        // Covers negative numbers, fractions, stray letters and values past 64 bits; tighter
        // limits are left to the import's rules.
        if (!ok)
            return Fail(std::string("the ") + element + " " + name + " \"" + text.toStdString() +
                        "\" is not a supported number");
        out = value;
        return true;
    }

    std::string Attribute(const char* name) const {
        return m_xml.attributes().value(QLatin1String(name)).toString().toStdString();
    }

    bool ReadMap() {
        if (!m_xml.readNextStartElement())
            return Fail(m_xml.hasError() ? XmlError() : "the file holds no XML element");
        if (m_xml.name() != QLatin1String("map"))
            return Fail("the file is not a TMX map (its root element is not <map>)");
        m_source.orientation = Attribute("orientation");
        // Tiled writes 0 or 1, or nothing before version 1.1.
        const std::string infinite = Attribute("infinite");
        if (!infinite.empty() && infinite != "0" && infinite != "1")
            return Fail("the map's infinite attribute \"" + infinite + "\" is not 0 or 1");
        // An absent attribute gives an empty string and so a finite map.
        m_source.infinite = infinite == "1";

        // Visits the direct children of <map>. The loop ends at </map> but also on an XML error,
        // which the hasError test further down picks up.
        while (m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            if (name == QLatin1String("tileset")) {
                // Each tileset is counted but only the first is read; a later one is still on its
                // start tag and gets skipped below.
                if (++m_source.tilesetCount == 1 && !ReadTileset()) return false;
            } else if (name == QLatin1String("layer")) {
                if (++m_source.tileLayerCount == 1 && !ReadLayer()) return false;
            } else if (name == QLatin1String("objectgroup") ||
                       name == QLatin1String("imagelayer") || name == QLatin1String("group")) {
                // The name is a view that lasts only until the reader moves, so it is copied
                // before the skip.
                if (m_source.otherLayer.empty())
                    m_source.otherLayer = "<" + name.toString().toStdString() + ">";
            }
            // Whatever was read, the element ends here; a later one of a kind only counts.
            if (m_xml.isStartElement()) m_xml.skipCurrentElement();
        }
        while (!m_xml.atEnd()) m_xml.readNext();  // so junk after </map> is noticed
        if (m_xml.hasError()) return Fail(XmlError());
        return true;
    }

    bool ReadTileset() {
        m_source.tilesetExternal = m_xml.attributes().hasAttribute(QLatin1String("source"));
        // Leaves firstGid at 0, which does no harm because MapRule refuses an external tileset
        // before it looks at the id.
        if (m_source.tilesetExternal) return true;
        return Number("tileset", "firstgid", m_source.firstGid) &&
               Number("tileset", "margin", m_source.margin, false) &&
               Number("tileset", "spacing", m_source.spacing, false);
    }

    bool ReadLayer() {
        if (!Number("layer", "width", m_source.layerWidth) ||
            !Number("layer", "height", m_source.layerHeight))
            return false;
        bool haveData = false;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("data")) {
                // ReadData appends to m_source.text, so a second element would run its ids on to
                // those of the first.
                if (haveData) return Fail("the layer has more than one <data> element");
                haveData = true;
                if (!ReadData()) return false;
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // An XML error ends the loop as well, so it is ruled out before a missing <data> is
        // blamed.
        if (m_xml.hasError()) return Fail(XmlError());
        if (!haveData) return Fail("the layer has no <data> element");
        return true;
    }

    // Starts on the <data> start tag and, on success, stops on its end tag, from where ReadLayer's
    // loop goes on.
    bool ReadData() {
        const std::string encoding = Attribute("encoding");
        m_source.encodingName = encoding;
        m_source.compression = Attribute("compression");
        m_source.encoding = encoding.empty()       ? TileEncoding::Xml
                            : encoding == "csv"    ? TileEncoding::Csv
                            : encoding == "base64" ? TileEncoding::Base64
                                                   : TileEncoding::Other;
        // LayerRule refuses both of these encodings, so the contents aren't needed; skipping them
        // lets the rest of the map be read first.
        if (m_source.encoding == TileEncoding::Xml || m_source.encoding == TileEncoding::Other) {
            m_xml.skipCurrentElement();
            return !m_xml.hasError() || Fail(XmlError());
        }
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::Characters) {
                // Text can arrive in several pieces, around a comment for example, so it is
                // appended.
                m_source.text += m_xml.text().toUtf8();
            } else if (token == QXmlStreamReader::StartElement) {
                if (m_xml.name() == QLatin1String("chunk")) {
                    m_source.layerChunked = true;
                    // The skip ends on </chunk>. As other child elements are refused, the first
                    // end tag this loop itself reads is </data>.
                    m_xml.skipCurrentElement();
                    continue;
                }
                return Fail("layer data with <" + m_xml.name().toString().toStdString() +
                            "> elements is not supported");
            } else if (token == QXmlStreamReader::EndElement) {
                return true;
            }
        }
        // Reached when the XML breaks off or goes wrong before </data>.
        return Fail(XmlError());
    }

    std::string XmlError() const {
        return "the file is not well-formed XML (line " + std::to_string(m_xml.lineNumber()) +
               ": " + m_xml.errorString().toStdString() + ")";
    }

    QXmlStreamReader m_xml;
    std::string m_error;
    TiledSource m_source;
};

}  // namespace

TiledImport ReadTmx(const QByteArray& bytes) { return CTmxParser(bytes).Run(); }
