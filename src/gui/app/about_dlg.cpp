#include "gui/app/about_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "gui/app/dialog_units.h"
#include "platform/fonts.h"
#include "platform/main_wnd.h"
#include "res/command_ids.h"
#include "res/dialog_layouts.h"
#include "res/toolbars.h"

namespace {

QWidget* MakeControl(const ControlLayout& control, QDialog* dialog) {
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
        case ControlKind::Icon: {
            auto* icon = new QLabel(dialog);
            icon->setPixmap(AppIcon().pixmap(32, 32));
            return icon;
        }
        case ControlKind::PushButton: {
            auto* button = new QPushButton(text, dialog);
            button->setDefault(control.style & CS_DEFAULT);
            button->setAutoDefault(true);
            if (control.id == IDOK)
                QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
            return button;
        }
        default: {
            auto* label = new QLabel(text, dialog);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
    }
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(DialogOwner(parent)) {
    const DialogLayout* layout = FindDialogLayout(IDD_ABOUTBOX);
    if (!layout) return;
    setWindowTitle(QString::fromUtf8(layout->caption));
    setFont(DialogFont());
    setModal(true);
    const DialogUnits units(font());
    for (const ControlLayout& control : layout->controls) {
        QWidget* widget = MakeControl(control, this);
        const QRect rect = units.ToPixels(control.x, control.y, control.width, control.height);
        if (control.kind == ControlKind::Icon) {
            // An icon control takes the icon's own size at its position.
            widget->setGeometry(QRect(rect.topLeft(), QSize(32, 32)));
        } else {
            widget->setGeometry(rect);
        }
    }
    setFixedSize(units.X(layout->width), units.Y(layout->height));
}
