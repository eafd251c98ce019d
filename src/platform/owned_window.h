#pragma once

class QWidget;

// Makes a top-level window of the ordinary kind (caption, system menu, minimise and maximise
// boxes) owned by another: it stays above its owner and is minimised with it.
// Not on Wayland, where an owned window is a child the compositor may give the owner's
// keyboard to.
void KeepOwnedBy(QWidget* window, QWidget* owner);
