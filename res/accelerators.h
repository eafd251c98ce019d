#pragma once

#include <QKeySequence>
#include <QList>
#include <vector>

// The accelerator table of IDR_MAINFRAME, in its order.
struct Accelerator {
    QKeyCombination keys;
    int id;
};

const std::vector<Accelerator>& AcceleratorTable();

// Every key of a command, in table order; the first is the one the menu names.
QList<QKeySequence> CommandShortcuts(int id);
