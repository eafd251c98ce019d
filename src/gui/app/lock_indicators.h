#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include "platform/key_locks.h"

class QLabel;
class QStatusBar;

// What a key-lock pane shows: its text while the lock is on, blank while it is off or where
// the windowing system does not say.
QString IndicatorText(LockState state, const QString& text);

// The kana, caps, num and scroll panes to the right of the message pane. They follow the locks
// after every key press or release and whenever one of our windows gains the focus.
class CLockIndicators : public QObject {
    Q_OBJECT
public:
    explicit CLockIndicators(QStatusBar* bar);

    void Refresh();

    QVector<QLabel*> m_panes;  // kana, caps, num, scroll

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CKeySeen {
        int type = 0;
        quint64 timestamp = 0;
        int key = 0;
        bool operator!=(const CKeySeen& o) const {
            return type != o.type || timestamp != o.timestamp || key != o.key;
        }
    };
    CKeySeen m_lastKey;
};
