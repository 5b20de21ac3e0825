// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barpainter.h"
#include "baritem.h"
#include "barmarks.h"
#include "listremoval.h"

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

BarPainter::BarPainter(QGraphicsView *view, const QList<QGraphicsRectItem *> &bars)
    : QObject(view)
    , view(view)
    , bars(bars)
{
    // Whatever paints the view fills its background first (below), so the
    // widgets behind it need not paint theirs under every changed bar.
    view->viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    view->viewport()->installEventFilter(this);
}

void BarPainter::barRemoved(qsizetype index)
{
    // Reading every position again after each removal of a Stalin sort cost
    // a frame more than painting it; the others keep their order. A row out
    // of order, as the old and the new row of a rebuild, may come in order.
    if (positionsRead && sorted && index < lefts.size()) {
        removeFromShorterSide(lefts, index);
        removeFromShorterSide(rights, index);
    } else {
        positionsRead = false;
    }
}

bool BarPainter::inSlotOrder()
{
    if (!positionsRead) {
        lefts.resize(bars.size());
        rights.resize(bars.size());
        for (qsizetype k = 0; k < bars.size(); ++k) {
            const QRectF rect = bars[k]->rect();
            lefts[k] = rect.left();
            rights[k] = rect.right();
        }
        sorted = std::is_sorted(lefts.begin(), lefts.end()) && std::is_sorted(rights.begin(), rights.end());
        positionsRead = true;
    }
    return sorted;
}

bool BarPainter::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: the viewport also sends events while the view is
    // being destroyed, when the view can no longer be asked for anything.
    if (event->type() != QEvent::Paint || watched != view->viewport() || viewPainting)
        return false;
    const QRegion region = static_cast<QPaintEvent *>(event)->region();
    // A repaint of the whole view visits every bar anyway, and the scene
    // counts on the view drawing through it now and then: until it does,
    // the scene takes itself for out of date all through and stops
    // following its items. The view paints those itself; marked bars are
    // then painted over it.
    const bool inOrder = inSlotOrder();
    if (!inOrder || (QRegion(view->viewport()->rect()) - region).isEmpty()) {
        paint(region, false);
        if (!inOrder || !drawsOver())
            return false;
        viewPainting = true;
        QCoreApplication::sendEvent(view->viewport(), event);
        viewPainting = false;
    }
    paint(region, true);
    return true;
}

void BarPainter::paint(const QRegion &region, bool withBars)
{
    QPainter painter(view->viewport());
    // The colour the style sheet gives the view.
    const QBrush background = view->viewport()->palette().brush(view->viewport()->backgroundRole());
    const QTransform toView = view->viewportTransform();
    const QTransform toScene = toView.inverted();
    const QStyleOptionGraphicsItem option;
    const QColor markColour = QColor::fromRgba(BarMarks::colour);
    const qsizetype caretSlot = withBars && caret ? caret() : -1;
    if (caretSlot >= 0)
        caretPainted = caretColumn(caretSlot);
    for (const QRect &rect : region) {
        // Each rectangle by itself: a bar that its edge cuts is still filled
        // as one rectangle, where the whole region would cut it into rows.
        painter.setClipRect(rect);
        painter.fillRect(rect, background);
        if (!withBars)
            continue;
        if (caretSlot >= 0 && rect.intersects(caretPainted))
            paintCaret(painter, caretSlot);
        // The bars that reach the rectangle, in slot order.
        const QRectF area = toScene.mapRect(QRectF(rect));
        const qsizetype first =
            std::upper_bound(rights.cbegin(), rights.cend(), area.left()) - rights.cbegin();
        const qsizetype last = std::lower_bound(lefts.cbegin(), lefts.cend(), area.right()) - lefts.cbegin();
        if (first >= last)
            continue;
        painter.setWorldTransform(toView);
        // The raster engine fills a plain bar by the pixel centres it
        // covers; a bar narrower than a pixel mostly covers none.
        const QTransform toDevice = painter.deviceTransform();
        const bool byCentres = toDevice.type() <= QTransform::TxScale
                               && painter.paintEngine()->type() == QPaintEngine::Raster
                               && !painter.testRenderHint(QPainter::Antialiasing);
        const bool marks = anyMarked && anyMarked();
        const auto deviceX = [&toDevice](qreal x) { return toDevice.m11() * x + toDevice.dx(); };
        for (qsizetype k = first; k < last; ++k) {
            if (byCentres) {
                const qreal right = deviceX(rights[k]);
                if (BarItem::fillsNoColumn(deviceX(lefts[k]), right)) {
                    // Past the bars that end before the next pixel centre:
                    // with more bars than pixels, most of them.
                    const qreal reach = (BarItem::nextColumnReach(right) - toDevice.dx()) / toDevice.m11();
                    k = std::lower_bound(rights.cbegin() + k + 1, rights.cbegin() + last, reach)
                        - rights.cbegin() - 1;
                    continue;
                }
            }
            if (marks && marked(k))
                static_cast<BarItem *>(bars[k])->paintIn(&painter, markColour);
            else
                bars[k]->paint(&painter, &option, view->viewport());
        }
        painter.resetTransform();
    }
}

bool BarPainter::drawsOver()
{
    return (anyMarked && anyMarked()) || (caret && caret() >= 0);
}

QRect BarPainter::caretColumn(qsizetype slot) const
{
    if (slot < 0 || slot >= bars.size())
        return {};
    const QRectF bar = view->viewportTransform().mapRect(bars[slot]->rect());
    const int middle = int(bar.center().x());
    return QRect(middle - 6, 0, 13, view->viewport()->height());
}

void BarPainter::paintCaret(QPainter &painter, qsizetype slot) const
{
    // A stalk from the top of the view down to the bar, under a small
    // arrow: above the bar, so that all of its colour shows.
    const QRectF bar = view->viewportTransform().mapRect(bars[slot]->rect());
    const qreal middle = std::floor(bar.center().x()) + 0.5;
    const QColor colour = QColor::fromRgba(caretColour);
    painter.fillRect(QRectF(middle - 0.5, 0, 1, std::max(bar.top() - 2, 0.0)), colour);
    const QPointF arrow[] = {{middle - 5.5, 0}, {middle + 5.5, 0}, {middle, 7}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(arrow, 3);
}

void BarPainter::caretChanged()
{
    const QRect now = caret ? caretColumn(caret()) : QRect();
    view->viewport()->update(QRegion(caretPainted) + now);
    caretPainted = now;
}
