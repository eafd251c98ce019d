#pragma once

class QWidget;

// With TESSELLOR_EXIT_AFTER_FIRST_PAINT=1 in the environment the program quits right after
// the widget's first paint: the start-up benchmark times process start to first frame.
void ExitAfterFirstPaintIfAsked(QWidget* widget);
