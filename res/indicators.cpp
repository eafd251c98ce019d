/*
 * Supplies the status bar's pane ids from one list, built on the first call and shared by
 * reference.
 */
#include "res/indicators.h"

#include "res/command_ids.h"

const std::vector<int>& StatusBarIndicators() {
    static const std::vector<int> INDICATORS = {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS,
                                                ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    return INDICATORS;
}
