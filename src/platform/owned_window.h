#pragma once

class QWidget;

// Makes a top-level window of the ordinary kind (caption, system menu, minimise and maximise
// boxes) owned by another: it stays above its owner and is minimised with it.
void KeepOwnedBy(QWidget* window, QWidget* owner);
