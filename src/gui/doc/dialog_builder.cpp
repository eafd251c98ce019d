/*
 * Turns a dialog template into Qt widgets. BuildDialogControls measures the dialog's font into
 * DialogUnits, has MakeControl create each control, then places it. Group boxes are collected on
 * the way and lowered once every control exists. The dialog is the parent of the widgets and
 * deletes them; the returned hash only points at them.
 */
#include "gui/doc/dialog_builder.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/fonts.h"

namespace {

// A dialog unit is a quarter of the font's average character width across and an eighth of
// its height down.
struct DialogUnits {
    int charWidth;
    int charHeight;
    // Integer division drops the fraction: with a charWidth of 7, 50 units give 350 / 4 = 87
    // pixels.
    int X(int du) const { return du * charWidth / 4; }
    int Y(int du) const { return du * charHeight / 8; }
};

QWidget* MakeControl(QDialog& dialog, const ControlLayout& control, QVector<QWidget*>& frames) {
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
        case ControlKind::PushButton: {
            auto* button = new QPushButton(text, &dialog);
            button->setDefault(control.style & CS_DEFAULT);
            // Ids 1 and 2 close the dialog. accept and reject are virtual, so an override such as
            // CMapSizeDlg::accept runs and can keep it open.
            if (control.id == 1)
                QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
            if (control.id == 2)
                QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::reject);
            return button;
        }
        case ControlKind::Edit:
            return new QLineEdit(&dialog);
        case ControlKind::GroupBox: {
            auto* frame = new QGroupBox(text, &dialog);
            frames << frame;
            return frame;
        }
        case ControlKind::Static:
        case ControlKind::Icon: {
            auto* label = new QLabel(text, &dialog);
            // Plain text keeps Qt from reading markup in a label's text.
            label->setTextFormat(Qt::PlainText);
            return label;
        }
    }
    return nullptr;
}

}  // namespace

QHash<int, QWidget*> BuildDialogControls(QDialog& dialog, const DialogLayout& layout) {
    dialog.setWindowTitle(QString::fromUtf8(layout.caption));
    // The font must be set before the metrics are taken, as every position and size below derives
    // from it.
    dialog.setFont(DialogFont());
    const QFontMetrics metrics(dialog.font());
    const DialogUnits du{metrics.averageCharWidth(), metrics.height()};

    QHash<int, QWidget*> byId;
    QVector<QWidget*> frames;
    for (const ControlLayout& control : layout.controls) {
        QWidget* widget = MakeControl(dialog, control, frames);
        if (!widget) continue;
        widget->setGeometry(du.X(control.x), du.Y(control.y), du.X(control.width),
                            du.Y(control.height));
        // A control with a negative id is shown but cannot be looked up; a repeated id keeps the
        // last widget.
        if (control.id >= 0) byId.insert(control.id, widget);
    }
    // Group frames are see-through on the desktop; under Qt they must lie below the labels
    // they surround to leave them clickable.
    for (QWidget* frame : frames) frame->lower();
    dialog.setFixedSize(du.X(layout.width), du.Y(layout.height));
    return byId;
}
