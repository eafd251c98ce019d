#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/doc/document_base.h"
#include "core/doc/grid.h"

// The range the map size dialog accepts for W, H and each chip side; whoever else takes a
// chip size (the command-line tool) holds to it too.
constexpr uint32_t MAP_SIZE_DLG_MIN = 1;
constexpr uint32_t MAP_SIZE_DLG_MAX = 1000;

class IDocWindows;

// The one map document: the cell grid and every piece of editing state that more than one
// window needs. Fields are read and written directly; the document enforces no rule on them.
class CTessellorDoc : public CDocument {
public:
    CTessellorDoc();
    CTessellorDoc(const CTessellorDoc&) = delete;
    CTessellorDoc& operator=(const CTessellorDoc&) = delete;

    // Palette selection in chips, kept ordered (left <= right, top <= bottom) by its writers.
    int32_t m_chipSelLeft = 0;
    int32_t m_chipSelTop = 0;
    int32_t m_chipSelRight = 0;
    int32_t m_chipSelBottom = 0;
    // Line and rectangle drag in cells; start is the button-down cell, not ordered.
    int32_t m_dragStartX = 0;
    int32_t m_dragStartY = 0;
    int32_t m_dragEndX = 0;
    int32_t m_dragEndY = 0;
    // Select tool corners in cells, not ordered.
    int32_t m_selStartX = 0;
    int32_t m_selStartY = 0;
    int32_t m_selEndX = 0;
    int32_t m_selEndY = 0;
    // W and H: walks cover columns 0..W and rows 0..H, both included.
    uint32_t m_mapWidth = 16;
    uint32_t m_mapHeight = 16;
    uint32_t m_chipWidth = 16;
    uint32_t m_chipHeight = 16;
    uint32_t m_chipBitmapWidth = 128;
    uint32_t m_chipBitmapHeight = 128;
    // Cell (x, y) is m_cells[x * GRID_SIZE + y]; allocated once with the document, all zero.
    CCellBlock m_cells;

    uint16_t Cell(uint32_t x, uint32_t y) const { return m_cells[CellIndex(x, y)]; }
    void SetCell(uint32_t x, uint32_t y, uint16_t v) { m_cells[CellIndex(x, y)] = v; }

    // The view has always drawn a chip bitmap width of 0 as 16 and kept it: called where a
    // paint that draws a cell is prepared, never by the drawing itself.
    void DefaultChipBitmapWidth() {
        if (m_chipBitmapWidth == 0) m_chipBitmapWidth = 16;
    }

    // Index of the palette selection's top-left chip, the chip the tools paint.
    uint16_t SelectedChip() const;

    // Makes the palette selection the single chip with that index, then calls
    // m_chipSelectionChanged. With no whole chip in a bitmap row the selection stays.
    void SelectChipByIndex(uint32_t index);
    std::function<void()> m_chipSelectionChanged;

    // The chip sheet last chosen with the chip loading command (UTF-8), so a recovered map is
    // drawn with it again; it is no part of the map file.
    std::string m_chipSheetPath;

    // Writes one "x row ;v" line per non-zero cell of the walk range; true when every byte
    // reached the file.
    bool WriteTextFile(const std::string& path) const;

    // Commands that open dialogs; defined by the gui layer.
    void OnMapResize();
    void OnFileLoadChip();
    void OnFileExportText();

    // The windows around the document, which the dialog commands lay out and load chips
    // into; set by the gui while they exist, null in the core's own use.
    IDocWindows* m_pWindows = nullptr;
};
