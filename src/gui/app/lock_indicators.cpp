/*
 * Keeps the status bar's panes in step with the keyboard locks. The constructor builds one label
 * per indicator and then filters the application's events; key, focus and activation events lead
 * to Refresh, which queries all the locks anew and rewrites just the labels whose text differs.
 */
#include "gui/app/lock_indicators.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

#include "res/command_ids.h"
#include "res/indicators.h"
#include "res/strings.h"

QString IndicatorText(LockState state, const QString& text) {
    return state == LockState::On ? text : QString();
}

CLockIndicators::CLockIndicators(QStatusBar* bar) : QObject(bar) {
    for (int id : StatusBarIndicators()) {
        if (id == ID_SEPARATOR) continue;  // the message pane is the status bar's own
        const QString text = LoadResString(id);
        auto* pane = new QLabel(bar);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        // A blank pane keeps the width of its text, so the panes never jump.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) +
                              2 * pane->fontMetrics().averageCharWidth());
        // The label's own text goes blank while the lock is off, so Refresh takes the wording from
        // here.
        pane->setProperty("indicator", text);
        bar->addPermanentWidget(pane);
        m_panes << pane;
    }
    qApp->installEventFilter(this);
    Refresh();
}

void CLockIndicators::Refresh() {
    const CKeyLocks locks = QueryKeyLocks();
    // Matched to the panes by index: StatusBarIndicators must list kana, caps, num and scroll in
    // this order, and no more than these four.
    const LockState states[] = {locks.kana, locks.caps, locks.num, locks.scroll};
    for (int i = 0; i < m_panes.size(); ++i) {
        const QString text = IndicatorText(states[i], m_panes[i]->property("indicator").toString());
        if (m_panes[i]->text() != text) m_panes[i]->setText(text);
    }
}

bool CLockIndicators::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // A key event that travels up to the parents passes here once per widget.
            const auto* key = static_cast<QKeyEvent*>(event);
            // A press and a release of one key differ in type, so both refresh.
            const CKeySeen seen{int(event->type()), key->timestamp(), key->key()};
            if (seen != m_lastKey) {
                m_lastKey = seen;
                Refresh();
            }
            break;
        }
        case QEvent::FocusIn:
            Refresh();
            break;
        case QEvent::WindowActivate:
            // Qt passes the activation on to child widgets as well; refreshing for the window
            // alone avoids repeated queries.
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) Refresh();
            break;
        default:
            break;
    }
    return false;
}
