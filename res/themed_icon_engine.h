#pragma once

#include <QIcon>
#include <QIconEngine>
#include <functional>

// True where the application's palette has a dark window colour, as on a dark theme.
bool IsDarkPalette(const QPalette& palette);

// An icon that draws one of two icons, chosen each time it is drawn from the application's
// palette: the light one on a light theme, the dark one on a dark theme. The dark icon is made
// the first time it is needed, so light themes never pay for it.
class CThemedIconEngine : public QIconEngine {
public:
    CThemedIconEngine(QIcon light, std::function<QIcon()> makeDark);
    // As above with the light icon too made the first time it is drawn, so an icon built at
    // start-up reads nothing until its button first shows.
    CThemedIconEngine(std::function<QIcon()> makeLight, std::function<QIcon()> makeDark);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QIconEngine* clone() const override;

private:
    const QIcon& Current();

    const QIcon& Light();

    QIcon m_light;
    std::function<QIcon()> m_makeLight;
    QIcon m_dark;
    std::function<QIcon()> m_makeDark;
};
