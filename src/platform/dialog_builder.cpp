/*
 * Turns a dialog template into child widgets of a Qt dialog. BuildDialogControls sets the caption
 * and font, measures dialog units in that font, then makes and places a widget per template entry
 * through MakeControl, which hands push buttons to MakeButton. The dialog is the widgets' parent
 * and deletes them; the returned map only points to them.
 */
#include "platform/dialog_builder.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/dialog_units.h"
#include "platform/fonts.h"

namespace {

// An icon control takes the icon's own size at its place, whatever the template says.
constexpr int ICON_SIZE = 32;

// Only IDOK and IDCANCEL are connected here; a button with another id has to be connected by the
// caller, through the returned map.
QWidget* MakeButton(QDialog& dialog, const CControlTemplate& control) {
    auto* button = new QPushButton(QString::fromUtf8(control.text), &dialog);
    button->setDefault(control.style & CS_DEFAULT);
    if (control.id == IDOK)
        QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
    if (control.id == IDCANCEL)
        QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::reject);
    return button;
}

QWidget* MakeControl(QDialog& dialog, const CControlTemplate& control) {
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
        case ControlKind::PushButton:
            return MakeButton(dialog, control);
        case ControlKind::Edit:
            return new QLineEdit(&dialog);
        case ControlKind::GroupBox:
            return new QGroupBox(text, &dialog);
        case ControlKind::Icon: {
            auto* icon = new QLabel(&dialog);
            // The pixmap is taken once, so the dialog needs its window icon before its controls
            // are built.
            icon->setPixmap(dialog.windowIcon().pixmap(ICON_SIZE, ICON_SIZE));
            return icon;
        }
        case ControlKind::Static: {
            auto* label = new QLabel(text, &dialog);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
    }
    return nullptr;
}

}  // namespace

QHash<int, QWidget*> BuildDialogControls(QDialog& dialog, const CDialogTemplate& layout) {
    dialog.setWindowTitle(QString::fromUtf8(layout.caption));
    dialog.setFont(DialogFont());
    // Must follow setFont, since the units are measured in the font the dialog then has. With an
    // average width of 6 pixels, x 7 becomes (42 + 2) / 4 = 11.
    const CDialogUnits units(dialog.font());

    QHash<int, QWidget*> byId;
    QVector<QWidget*> frames;
    for (const CControlTemplate& control : layout.controls) {
        QWidget* widget = MakeControl(dialog, control);
        if (!widget) continue;
        QRect rect = units.ToPixels(control.x, control.y, control.width, control.height);
        if (control.kind == ControlKind::Icon) rect.setSize(QSize(ICON_SIZE, ICON_SIZE));
        widget->setGeometry(rect);
        widget->setFocusPolicy(control.style & CS_TABSTOP ? Qt::StrongFocus : Qt::NoFocus);
        if (control.kind == ControlKind::GroupBox) frames << widget;
        // A repeated id keeps only the last control in the map; the earlier one still stands on
        // the dialog.
        if (control.id != IDC_STATIC) byId.insert(control.id, widget);
    }
    // Group frames are see-through on the desktop; under Qt they must lie below the labels
    // they surround to leave them clickable.
    for (QWidget* frame : frames) frame->lower();
    dialog.setFixedSize(units.X(layout.width), units.Y(layout.height));
    return byId;
}
