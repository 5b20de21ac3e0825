// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BARPAINTER_H
#define BARPAINTER_H

#include <QList>
#include <QObject>
#include <QRect>
#include <QRgb>

#include <functional>

class QGraphicsRectItem;
class QGraphicsView;
class QPainter;
class QRegion;

// Paints the bars' view in place of the view itself: the background, then
// the bars that the painted region reaches, in their stacking order.
//
// The view finds what to paint by visiting every item of the scene, which
// cost a frame as much as painting did with a thousand bars and more. The
// bars stand side by side in slot order, so the few a column reaches are
// found by position instead, and with more bars than pixel columns only
// those that fill a pixel are painted. The view still paints the whole of
// itself, and the bars while the shuffle animation builds a new row over the
// old one, when they are not in slot order.
//
// Bars that the study view marks are painted in the colour of the marks,
// and the reading caret (rowreader.h) is painted under the bars, above the
// one it reads.
class BarPainter : public QObject
{
public:
    BarPainter(QGraphicsView *view, const QList<QGraphicsRectItem *> &bars);

    // A bar was created or put back: the positions are read again.
    void rowChanged() { positionsRead = false; }
    // The bar at `index` was removed.
    void barRemoved(qsizetype index);

    // Whether any bar is marked, and whether the bar at a slot is.
    std::function<bool()> anyMarked;
    std::function<bool(qsizetype slot)> marked;
    // The slot of the bar the reading caret stands above, or -1.
    std::function<qsizetype()> caret;
    // The caret has moved: it is painted again where it was and where it is.
    void caretChanged();

    static constexpr QRgb caretColour = 0xffa0a0a0; // grey, unlike the white marks

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inSlotOrder();
    void paint(const QRegion &region, bool withBars);
    bool drawsOver();
    QRect caretColumn(qsizetype slot) const;
    void paintCaret(QPainter &painter, qsizetype slot) const;

    QGraphicsView *view;
    const QList<QGraphicsRectItem *> &bars;
    // The scene x range of each bar, in the order of bars.
    QList<qreal> lefts;
    QList<qreal> rights;
    bool positionsRead = false;
    bool sorted = false;
    bool viewPainting = false;
    QRect caretPainted; // the column of the caret last painted
};

#endif // BARPAINTER_H
