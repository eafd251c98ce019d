#pragma once

#include <QFont>

// "ＭＳ Ｐゴシック" at 9 points, falling back to IPAPGothic and Noto Sans CJK JP.
QFont DialogFont();

// Where fontconfig finds no font that covers Japanese, every text of the editor is a row of
// boxes: says so on standard error, once for the run, naming the package that brings one.
// Says nothing where there is no fontconfig to ask.
void WarnIfNoJapaneseFont();
