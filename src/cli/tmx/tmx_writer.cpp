/*
 * Writes a map as TMX text from front to back with one XML writer: the map's attributes, then the
 * embedded tileset with its image, then the layer. The layer's text comes from TmxCsvRows.
 * map.gids must hold width * height ids, because they are indexed without a check.
 */
#include "cli/tmx/tmx_writer.h"

#include <QString>
#include <QXmlStreamWriter>

QByteArray TmxCsvRows(const TiledMap& map) {
    QByteArray text;
    // An estimate of three digits and a comma for each id; the text still grows when ids are
    // longer.
    text.reserve(qsizetype(map.gids.size()) * 4 + 2);
    text += '\n';
    for (uint32_t y = 0; y < map.height; ++y) {
        for (uint32_t x = 0; x < map.width; ++x) {
            if (x > 0) text += ',';
            text += QByteArray::number(map.gids[size_t(y) * map.width + x]);
        }
        // A 2 x 2 map with ids 1 to 4 gives "\n1,2,\n3,4\n", so the last row has no comma at its
        // end.
        text += y + 1 < map.height ? ",\n" : "\n";
    }
    return text;
}

QByteArray WriteTmx(const TiledMap& map) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument(QStringLiteral("1.0"));

    const ChipSheet& sheet = map.sheet;
    xml.writeStartElement(QStringLiteral("map"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.10"));
    xml.writeAttribute(QStringLiteral("orientation"), QStringLiteral("orthogonal"));
    xml.writeAttribute(QStringLiteral("renderorder"), QStringLiteral("right-down"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(map.width));
    xml.writeAttribute(QStringLiteral("height"), QString::number(map.height));
    xml.writeAttribute(QStringLiteral("tilewidth"), QString::number(sheet.chipWidth));
    xml.writeAttribute(QStringLiteral("tileheight"), QString::number(sheet.chipHeight));
    xml.writeAttribute(QStringLiteral("infinite"), QStringLiteral("0"));
    // The single layer below takes id 1 and no objects are written, so 2 and 1 are the next free
    // ids.
    xml.writeAttribute(QStringLiteral("nextlayerid"), QStringLiteral("2"));
    xml.writeAttribute(QStringLiteral("nextobjectid"), QStringLiteral("1"));

    xml.writeStartElement(QStringLiteral("tileset"));
    // Must agree with BuildTileIds, which stores chip index + 1 in map.gids.
    xml.writeAttribute(QStringLiteral("firstgid"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("name"), QString::fromStdString(map.tilesetName));
    xml.writeAttribute(QStringLiteral("tilewidth"), QString::number(sheet.chipWidth));
    xml.writeAttribute(QStringLiteral("tileheight"), QString::number(sheet.chipHeight));
    xml.writeAttribute(QStringLiteral("tilecount"), QString::number(sheet.Count()));
    xml.writeAttribute(QStringLiteral("columns"), QString::number(sheet.PerRow()));
    // An empty element closes itself but still takes the attributes written next, so the
    // writeEndElement after them closes the tileset.
    xml.writeEmptyElement(QStringLiteral("image"));
    xml.writeAttribute(QStringLiteral("source"), QString::fromStdString(map.imagePath));
    xml.writeAttribute(QStringLiteral("width"), QString::number(sheet.imageWidth));
    xml.writeAttribute(QStringLiteral("height"), QString::number(sheet.imageHeight));
    xml.writeEndElement();  // tileset

    xml.writeStartElement(QStringLiteral("layer"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Tile Layer 1"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(map.width));
    xml.writeAttribute(QStringLiteral("height"), QString::number(map.height));
    xml.writeStartElement(QStringLiteral("data"));
    xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("csv"));
    // The rows hold only digits, commas and newlines, so the Latin-1 conversion loses nothing.
    xml.writeCharacters(QString::fromLatin1(TmxCsvRows(map)));
    xml.writeEndElement();  // data
    xml.writeEndElement();  // layer

    xml.writeEndElement();  // map
    xml.writeEndDocument();
    return out;
}
