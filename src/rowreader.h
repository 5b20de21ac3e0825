// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef ROWREADER_H
#define ROWREADER_H

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class Announcer;
class BarPainter;
class QGraphicsView;

// The row read bar by bar from the keyboard, for a listener above all. With
// the focus on the bars' view ("Barres", reached with Tab), Right and Left
// move a reading cursor one bar, Home and End to the first and the last,
// Page Down and Page Up a tenth of the row. Each move tells the bar's value
// and position ("345, position 12 sur 1500"), sounds its pitch a moment and
// shows a grey caret above it. The cursor reads while the row stands still:
// at rest, in a pause, after a run; it keeps its place meanwhile, within
// the row. I tells where the run stands, wherever the focus is but in a
// number field, which types with it.
class RowReader : public QObject
{
public:
    RowReader(QGraphicsView *view, const QList<int> &values, BarPainter *painter, Announcer *announcer);

    // The bars' view as a screen reader sees it: one object, with nothing
    // inside for it to walk through. Installed before the view is made.
    static void installAccessibleInterface();

    // Whether the bars stand still; the bar of a value sounded a moment;
    // where the run stands, in words. Given by the window.
    std::function<bool()> rowStill;
    std::function<void(int value)> sound;
    std::function<QString()> summary;

    // The bar the cursor is on, within the row (-1 when there is none).
    int cursor() const;
    // Whether the caret shows: the view has the focus and the row stands still.
    bool caretShown() const;
    // What is told of the bar under the cursor.
    QString barText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool read(int key);
    void moveTo(int slot);
    void followCaret();

    QGraphicsView *view;
    const QList<int> &values;
    BarPainter *painter;
    Announcer *announcer;
    int position = 0;
    int caretSlot = -1; // where the caret was last painted
    QTimer caretCheck;  // the row may start or stop moving under the focus
    QTimer focusTold;   // the bar told once the focus has been
};

#endif // ROWREADER_H
