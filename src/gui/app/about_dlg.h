#pragma once

#include <QDialog>

// The about box "Tessellorのﾊﾞｰｼﾞｮﾝ情報", laid out from the IDD_ABOUTBOX template. OK or
// Escape closes it; nothing else happens. Without a parent it is owned by the main window and
// opens centred over it.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
