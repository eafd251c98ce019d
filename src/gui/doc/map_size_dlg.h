#pragma once

#include <QDialog>
#include <cstdint>

class QLineEdit;

// "ﾀﾞｲｱﾛｸﾞ": map width and height, chip width and height, each 1 to 1000. The edits take any
// text; OK checks them. Without a parent it is owned by the main window and opens centred over
// it.
class CMapSizeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMapSizeDlg(QWidget* parent = nullptr);

    uint32_t m_chipX = 16;
    uint32_t m_chipY = 16;
    uint32_t m_mapX = 16;
    uint32_t m_mapY = 16;

    QLineEdit* m_editMapX = nullptr;
    QLineEdit* m_editMapY = nullptr;
    QLineEdit* m_editChipX = nullptr;
    QLineEdit* m_editChipY = nullptr;

    // Checks chip x, chip y, map x, map y in that order; the first edit that holds no number
    // from 1 to 1000 is named in a message and takes the focus, and the dialog stays open.
    void accept() override;

protected:
    // Each time the dialog opens (exec, open or show), the edits show the four fields.
    void showEvent(QShowEvent* event) override;
};
