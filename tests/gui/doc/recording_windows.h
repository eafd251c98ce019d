#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "gui/doc/doc_windows.h"

// Windows around a document that record what the document's commands asked of them, and
// run a hook when asked (for example to pass the size change on to a real view).
class CRecordingWindows : public IDocWindows {
public:
    void LoadChipBitmap(const QString& path) override {
        m_calls << "load " + path;
        if (m_onLoad) m_onLoad();
    }
    void MapSizeChanged() override {
        m_calls << "size";
        if (m_onSizeChanged) m_onSizeChanged();
    }

    QStringList m_calls;
    std::function<void()> m_onLoad;
    std::function<void()> m_onSizeChanged;
};
