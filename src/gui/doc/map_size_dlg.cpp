#include "gui/doc/map_size_dlg.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QShowEvent>

#include "core/doc/tessellor_doc.h"
#include "platform/dialog_builder.h"
#include "platform/dialogs.h"
#include "platform/main_wnd.h"
#include "res/command_ids.h"
#include "res/dialog_layouts.h"
#include "res/strings.h"

namespace {

constexpr qlonglong VALUE_MIN = MAP_SIZE_DLG_MIN;
constexpr qlonglong VALUE_MAX = MAP_SIZE_DLG_MAX;

// Reads an edit as the framework's exchange did: an unsigned number, blanks around it allowed,
// within the range. Shows the framework's message and gives the edit the focus otherwise.
bool ExchangeUInt(QLineEdit* edit, uint32_t& value) {
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = edit->text().trimmed();
    QString message;
    if (!digits.match(text).hasMatch()) {
        message = LoadResString(IDS_ENTER_INTEGER);
    } else {
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok);
        // Too many digits for 64 bits is still a number, just out of range.
        if (ok && number >= VALUE_MIN && number <= VALUE_MAX) {
            value = uint32_t(number);
            return true;
        }
        message = LoadResString(IDS_ENTER_INTEGER_RANGE).arg(VALUE_MIN).arg(VALUE_MAX);
    }
    AfxMessageBox(message);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return false;
}

}  // namespace

CMapSizeDlg::CMapSizeDlg(QWidget* parent) : QDialog(DialogOwner(parent)) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const QHash<int, QWidget*> controls =
        BuildDialogControls(*this, *FindDialogLayout(IDD_MAP_SIZE));
    m_editMapX = qobject_cast<QLineEdit*>(controls.value(IDC_MAP_X));
    m_editMapY = qobject_cast<QLineEdit*>(controls.value(IDC_MAP_Y));
    m_editChipX = qobject_cast<QLineEdit*>(controls.value(IDC_CHIP_X));
    m_editChipY = qobject_cast<QLineEdit*>(controls.value(IDC_CHIP_Y));
}

void CMapSizeDlg::showEvent(QShowEvent* event) {
    // A window manager's restore is spontaneous and must not throw away what was typed.
    if (!event->spontaneous()) {
        m_editChipX->setText(QString::number(m_chipX));
        m_editChipY->setText(QString::number(m_chipY));
        m_editMapX->setText(QString::number(m_mapX));
        m_editMapY->setText(QString::number(m_mapY));
    }
    QDialog::showEvent(event);
}

void CMapSizeDlg::accept() {
    // Into locals first, so a refused OK leaves the fields as they were.
    uint32_t chipX = 0, chipY = 0, mapX = 0, mapY = 0;
    if (!ExchangeUInt(m_editChipX, chipX) || !ExchangeUInt(m_editChipY, chipY) ||
        !ExchangeUInt(m_editMapX, mapX) || !ExchangeUInt(m_editMapY, mapY)) {
        return;
    }
    m_chipX = chipX;
    m_chipY = chipY;
    m_mapX = mapX;
    m_mapY = mapY;
    QDialog::accept();
}
