/*
 * Forwards each icon request to a light or dark QIcon, picked by Current() from the application
 * palette at that moment, so a theme change shows at the next draw. Icons given as functions are
 * made on first use and then kept.
 */
#include "res/themed_icon_engine.h"

#include <QGuiApplication>
#include <QPalette>

bool IsDarkPalette(const QPalette& palette) {
    // Lightness runs from 0 to 255, so 127 is dark and 128 is light.
    return palette.color(QPalette::Window).lightness() < 128;
}

CThemedIconEngine::CThemedIconEngine(QIcon light, std::function<QIcon()> makeDark)
    : m_light(std::move(light)), m_makeDark(std::move(makeDark)) {}

CThemedIconEngine::CThemedIconEngine(std::function<QIcon()> makeLight,
                                     std::function<QIcon()> makeDark)
    : m_makeLight(std::move(makeLight)), m_makeDark(std::move(makeDark)) {}

const QIcon& CThemedIconEngine::Light() {
    if (m_light.isNull() && m_makeLight) {
        m_light = m_makeLight();
        // Dropping the function means it runs once, even if it returned a null icon.
        m_makeLight = nullptr;
    }
    return m_light;
}

const QIcon& CThemedIconEngine::Current() {
    if (!IsDarkPalette(QGuiApplication::palette())) return Light();
    if (m_dark.isNull() && m_makeDark) m_dark = m_makeDark();
    // A dark icon that comes out null falls back to the light one.
    return m_dark.isNull() ? Light() : m_dark;
}

void CThemedIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
    Current().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize CThemedIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Current().actualSize(size, mode, state);
}

// Sizes here are in device pixels already: a ratio of 1 keeps Qt from scaling them again.
QPixmap CThemedIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Current().pixmap(size, 1.0, mode, state);
}

QPixmap CThemedIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                        qreal) {
    return pixmap(size, mode, state);
}

QList<QSize> CThemedIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return Current().availableSizes(mode, state);
}

// Asked as the button is set up: a light icon not yet read is taken to be there.
bool CThemedIconEngine::isNull() {
    // Answering here avoids calling m_makeLight, which would read the images before the first
    // draw.
    if (m_light.isNull() && m_makeLight && !IsDarkPalette(QGuiApplication::palette())) return false;
    return Current().isNull();
}

// The copy takes along icons already made; those still unmade are made separately by each engine.
QIconEngine* CThemedIconEngine::clone() const { return new CThemedIconEngine(*this); }
