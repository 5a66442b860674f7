#pragma once

#include <QGraphicsObject>
#include <QList>
#include <QPixmap>

// The animated thumbnail of a time-lapse folder: the frame in front and up to two following
// frames drawn as a small pile of cards. Its object name is a flag between holder and player:
// the holder sets "Renamed" when the series may have changed, the player rescans and sets "Named".
class MvTimeLapseGraphicsObject : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit MvTimeLapseGraphicsObject(const QList<QPixmap>& aPixmaps);

    void setPixmaps(const QList<QPixmap>& aPixmaps);
    const QList<QPixmap>& pixmaps() const { return m_pixmaps; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void signalUpdateImageName(QString aPath);

private:
    QList<QPixmap> m_pixmaps;
};
