#pragma once

#include <QDialog>
#include <cstdint>

class QLineEdit;

// "ﾀﾞｲｱﾛｸﾞ": map width and height, chip width and height, each 1 to 1000.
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

    int exec() override;  // fills the edits from the fields first
    void accept() override;  // checks chip x, chip y, map x, map y in that order
};
