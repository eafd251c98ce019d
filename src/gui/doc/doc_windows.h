#pragma once

class QString;

// What the document's dialog commands need of the windows around the document; the main
// frame, which holds the view and knows the palette, implements it.
class IDocWindows {
public:
    virtual ~IDocWindows() = default;
    // Loads a chip bitmap into the view, then into the palette while it is open. Each window
    // reports its own failure; one that fails does not keep the other from trying.
    virtual void LoadChipBitmap(const QString& path) = 0;
    // The map or chip size changed: the view is laid out anew and repainted whole.
    virtual void MapSizeChanged() = 0;
};
