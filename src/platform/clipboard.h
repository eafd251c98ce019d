#pragma once

#include <QByteArray>

// The map block's bytes travel unchanged under this MIME type, which stands for the clipboard
// format number 111 of the block.
constexpr char CF_MAPBLOCK_MIME[] = "application/x-tessellor-mapblock";

// Empties the clipboard and places the block as its only format; false when the clipboard
// cannot be reached.
bool SetClipboardMapBlock(const QByteArray& block);

enum class ClipboardBlock {
    Absent,      // the clipboard holds no map block
    Unreadable,  // a map block is announced but its data cannot be reached
    Present,
};

ClipboardBlock GetClipboardMapBlock(QByteArray& block);
