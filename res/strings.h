#pragma once

#include <QString>

// The string table: the document string (128), the application title, the idle message,
// the command prompts and the indicator texts. Empty for an id the table lacks.
QString LoadResString(int id);

// The reason shown when a file opened as a map is an image; %1 is its format ("BMP").
constexpr int IDS_IMAGE_NOT_MAP = 301;
// The reason shown when a file would be written to a pipe that no program reads.
constexpr int IDS_NO_PIPE_READER = 302;

// The fields of the document string, in their order.
enum class DocStringField {
    WindowTitle,      // "Tessellor"
    DocName,          // empty: an untitled document takes the platform's name
    FileNewName,      // "Tessel"
    FilterName,       // "Tessel ﾌｧｲﾙ (*.map)"
    FilterExt,        // ".map"
    RegFileTypeId,    // "Tessellor.Document"
    RegFileTypeName,  // "Tessel Document"
};
QString DocString(DocStringField field);

// A command's prompt: the status bar text before "\n" and the tooltip after it. Both empty for
// an id without a prompt; the tooltip is empty for a prompt without a "\n" part.
QString StatusPrompt(int id);
QString ToolTipPrompt(int id);
