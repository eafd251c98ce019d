#pragma once

#include <vector>

// The status bar's panes, in order: the message pane (ID_SEPARATOR), then kana, caps, num and
// scroll lock. Their texts are in the string table.
const std::vector<int>& StatusBarIndicators();
