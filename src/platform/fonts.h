#pragma once

#include <QFont>

// "ＭＳ Ｐゴシック" at 9 points, falling back to IPAPGothic and Noto Sans CJK JP.
QFont DialogFont();
