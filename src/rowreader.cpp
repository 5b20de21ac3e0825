// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rowreader.h"
#include "announcer.h"
#include "barpainter.h"

#include <QAccessibleWidget>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QShortcut>

#include <algorithm>

namespace {

// The bars as one chart: the bar under the cursor is told as the cursor
// moves, and its viewport, which would also call itself focused, is not
// shown.
class AccessibleBars : public QAccessibleWidget
{
public:
    // The Chart role shows the whole view as a single object.
    explicit AccessibleBars(QWidget *view)
        : QAccessibleWidget(view, QAccessible::Chart)
    {}
    // Reporting no children keeps the viewport and anything inside the view from being walked.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
};

// Only the view named sortGraphicView gets this interface; nullptr leaves every other object to
// Qt's own.
QAccessibleInterface *barsFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("QGraphicsView")
        && object->objectName() == QLatin1String("sortGraphicView"))
        return new AccessibleBars(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void RowReader::installAccessibleInterface()
{
    // The static local runs its lambda once per process, so repeated calls install the factory
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(barsFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// values refers to the window's list, so every read sees its current contents and size.
RowReader::RowReader(QGraphicsView *view, const QList<int> &values, BarPainter *painter, Announcer *announcer)
    : QObject(view)
    , view(view)
    , values(values)
    , painter(painter)
    , announcer(announcer)
{
    view->installEventFilter(this);
    // The painter asks for the caret's slot through this callback; -1 hides it.
    painter->caret = [this] { return caretShown() ? cursor() : -1; };
    // Polled every 100 ms because the row can start or stop moving while the focus stays put.
    caretCheck.setInterval(100);
    connect(&caretCheck, &QTimer::timeout, this, &RowReader::followCaret);
    // Once the screen reader has heard of the focus: the view's name, then
    // its bar.
    focusTold.setSingleShot(true);
    // A zero single-shot interval delays the announcement until control returns to the event loop,
    // after the focus change has been handled.
    focusTold.setInterval(0);
    connect(&focusTold, &QTimer::timeout, this, [this] {
        if (this->view->hasFocus())
            this->announcer->announce(rowStill && rowStill() ? barText() : QString("Barres en mouvement"));
    });

    auto *statusKey = new QShortcut(QKeySequence(Qt::Key_I), view->window());
    connect(statusKey, &QShortcut::activated, this, [this] {
        if (summary)
            this->announcer->announce(summary());
    });
}

int RowReader::cursor() const
{
    // Clamped so that a row that shrank leaves the cursor on its last bar: position 20 in a row of
    // 10 reads slot 9.
    return values.isEmpty() ? -1 : std::min(position, int(values.size()) - 1);
}

bool RowReader::caretShown() const
{
    return view->hasFocus() && cursor() >= 0 && rowStill && rowStill();
}

QString RowReader::barText() const
{
    const int slot = cursor();
    if (slot < 0)
        return "Aucune barre";
    return QString("%1, position %2 sur %3").arg(values[slot]).arg(slot + 1).arg(values.size());
}

bool RowReader::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != view)
        return false;
    switch (event->type()) {
    // Accepting ShortcutOverride keeps window shortcuts, such as a paused run's plain arrows, from
    // taking the key, so the KeyPress that follows comes here; keys with a modifier pass through.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        // The plain arrows read here, also when a paused run would take
        // them for its steps.
        auto *key = static_cast<QKeyEvent *>(event);
        const QList<int> reading = {Qt::Key_Left, Qt::Key_Right,  Qt::Key_Home,
                                    Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown};
        if (key->modifiers() != Qt::NoModifier || !reading.contains(key->key()))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        return read(key->key());
    }
    case QEvent::FocusIn:
        caretCheck.start();
        // The caret is shown or hidden at once on each focus change instead of waiting for the
        // next poll.
        followCaret();
        focusTold.start();
        return false;
    case QEvent::FocusOut:
        caretCheck.stop();
        followCaret();
        return false;
    default:
        return false;
    }
}

bool RowReader::read(int key)
{
    // While the bars move the key is still used up, so it reaches no step shortcut, and only the
    // motion is told.
    if (!rowStill || !rowStill()) {
        announcer->announce("Barres en mouvement");
        return true;
    }
    const int count = int(values.size());
    // A page is a tenth of the row, at least one bar: 1500 bars give 150, 5 bars give 1.
    const int page = std::max(count / 10, 1);
    const int at = std::max(cursor(), 0);
    switch (key) {
    case Qt::Key_Left:
        moveTo(at - 1);
        break;
    case Qt::Key_Right:
        moveTo(at + 1);
        break;
    case Qt::Key_Home:
        moveTo(0);
        break;
    case Qt::Key_End:
        moveTo(count - 1);
        break;
    case Qt::Key_PageUp:
        moveTo(at - page);
        break;
    case Qt::Key_PageDown:
        moveTo(at + page);
        break;
    default:
        break;
    }
    return true;
}

void RowReader::moveTo(int slot)
{
    // The upper bound stays at 0 or more because std::clamp needs low ≤ high; an empty row clamps
    // to 0.
    position = std::clamp(slot, 0, std::max(int(values.size()) - 1, 0));
    followCaret();
    announcer->announce(barText());
    if (cursor() >= 0 && sound)
        sound(values[cursor()]);
}

void RowReader::followCaret()
{
    const int shown = caretShown() ? cursor() : -1;
    // Repaints only when the caret's slot changes.
    if (shown == caretSlot)
        return;
    caretSlot = shown;
    painter->caretChanged();
}
