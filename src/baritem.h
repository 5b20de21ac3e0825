// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BARITEM_H
#define BARITEM_H

#include <QGraphicsRectItem>
#include <QRect>

#include <cstddef>

class QTransform;

// A bar of the row: Qt's rectangle item, painted faster.
//
// Qt's raster engine draws a rectangle with fractional edges by scan
// converting it one pixel row at a time, which costs a tall bar 10 to 20 µs
// and made a frame of scattered bars take milliseconds. A bar is solid and
// upright, so the pixels it covers form one whole-pixel rectangle: this item
// works that rectangle out as the raster engine would and fills it at once.
class BarItem : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;

    // From the memory of the bars (barmemory.h).
    static void *operator new(std::size_t size);
    static void operator delete(void *bar);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // Paints the bar as paint() does, in `colour` instead of its brush's.
    void paintIn(QPainter *painter, const QColor &colour);

    // The device pixels that Qt's raster engine fills for `rect` drawn
    // without antialiasing, through a transform that neither rotates nor
    // shears, where no clip cuts the rectangle.
    static QRect filledPixels(const QRectF &rect, const QTransform &toDevice);
    // Whether a plain bar with its left and right edges at these device x
    // coordinates surely fills no pixel: no pixel centre lies between them,
    // even allowing for the raster engine's rounding.
    static bool fillsNoColumn(qreal left, qreal right);
    // The device x from which a bar's right edge may reach the first pixel
    // centre after `right`: a bar that starts after a bar that fills no
    // pixel, and ends before it, fills none either.
    static qreal nextColumnReach(qreal right);

private:
    bool paintsPlainly(const QPainter *painter, const QBrush &filling) const;
    void fillPixels(QPainter *painter, const QColor &colour) const;
};

#endif // BARITEM_H
