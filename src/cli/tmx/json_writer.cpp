/*
 * Builds the JSON form of a finished TiledMap: one tile layer and one embedded tileset inside a
 * map object. The ids and the image path are taken as they stand, so they must be settled before
 * the call.
 */
#include "cli/tmx/json_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

QByteArray WriteTiledJson(const TiledMap& map) {
    const ChipSheet& sheet = map.sheet;
    QJsonArray data;
    // QJsonValue has no constructor for unsigned integers; qint64 holds every uint32_t without a
    // change of sign.
    for (uint32_t gid : map.gids) data.append(qint64(gid));

    // With no "encoding" member, "data" is read as a plain array of ids.
    QJsonObject layer{
        {"type", "tilelayer"},
        {"id", 1},
        {"name", "Tile Layer 1"},
        {"width", qint64(map.width)},
        {"height", qint64(map.height)},
        {"x", 0},
        {"y", 0},
        {"opacity", 1},
        {"visible", true},
        {"data", data},
    };
    // In this format id 0 is an empty cell, so the tileset's ids start at 1.
    QJsonObject tileset{
        {"firstgid", 1},
        {"name", QString::fromStdString(map.tilesetName)},
        {"image", QString::fromStdString(map.imagePath)},
        {"imagewidth", qint64(sheet.imageWidth)},
        {"imageheight", qint64(sheet.imageHeight)},
        {"tilewidth", qint64(sheet.chipWidth)},
        {"tileheight", qint64(sheet.chipHeight)},
        {"tilecount", qint64(sheet.Count())},
        {"columns", qint64(sheet.PerRow())},
        {"margin", 0},
        {"spacing", 0},
    };
    // The next ids follow from the content: the only layer has id 1, so the next is 2, and there
    // are no objects yet.
    QJsonObject root{
        {"type", "map"},
        {"version", "1.10"},
        {"orientation", "orthogonal"},
        {"renderorder", "right-down"},
        {"width", qint64(map.width)},
        {"height", qint64(map.height)},
        {"tilewidth", qint64(sheet.chipWidth)},
        {"tileheight", qint64(sheet.chipHeight)},
        {"infinite", false},
        {"nextlayerid", 2},
        {"nextobjectid", 1},
        {"layers", QJsonArray{layer}},
        {"tilesets", QJsonArray{tileset}},
    };
    // QJsonObject sorts its keys, so the order of members above does not show in the output.
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}
