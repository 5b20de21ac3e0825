// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barpainter.h"
#include "rowreader.h"
#include "sorthelpers.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QTest>

namespace {

// A window of `count` bars in the seeded order, the bars' view focused.
void readingWindow(MainWindow &window, int count)
{
    showWithBars(window, float(count));
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The seeded shuffle gives the same order on every run, so the told values are reproducible.
    arrange(window, seededShuffle(count));
    // The Tab reason puts the focus on the view as a keyboard user would; the caret shows only
    // while the view has the focus.
    window.ui->sortGraphicView->setFocus(Qt::TabFocusReason);
    QVERIFY(window.ui->sortGraphicView->hasFocus());
}

// The message for a bar: its value, then its one-based position and the row's size. For example,
// slot 0 holding 7 in a row of 20 gives "7, position 1 sur 20".
QString barText(const MainWindow &window, int slot)
{
    return QString("%1, position %2 sur %3").arg(window.values[slot]).arg(slot + 1).arg(window.values.size());
}

} // namespace

class TestReading : public QObject
{
    Q_OBJECT

private slots:
    // Each key moves the cursor and tells the bar; the ends hold it.
    void moves_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("slot");

        const int right = Qt::Key_Right, left = Qt::Key_Left, home = Qt::Key_Home, end = Qt::Key_End;
        const int down = Qt::Key_PageDown, up = Qt::Key_PageUp;
        QTest::newRow("first bar") << 20 << QList<int>{} << 0;
        QTest::newRow("Right") << 20 << QList<int>{right} << 1;
        QTest::newRow("Right, Right, Left") << 20 << QList<int>{right, right, left} << 1;
        QTest::newRow("Left at the first bar") << 20 << QList<int>{left} << 0;
        QTest::newRow("End") << 20 << QList<int>{end} << 19;
        QTest::newRow("Right at the last bar") << 20 << QList<int>{end, right} << 19;
        QTest::newRow("End, Home") << 20 << QList<int>{end, home} << 0;
        // Page Down moves a tenth of the row, at least one bar, and stops at the ends. With 20
        // bars it moves 2, so End, Left, Page Down gives 18 + 2, held at 19. With 1500 bars it
        // moves 150, so two presses and Right give 301, and End, Page Up gives 1499 − 150 = 1349.
        // With 5 bars each press moves one, giving 2.
        QTest::newRow("Page Down: a tenth") << 20 << QList<int>{down} << 2;
        QTest::newRow("Page Down near the end") << 20 << QList<int>{end, left, down} << 19;
        QTest::newRow("Page Up near the start") << 20 << QList<int>{right, up} << 0;
        QTest::newRow("Page Down, 1500 bars") << 1500 << QList<int>{down, down, right} << 301;
        QTest::newRow("Page Up from the end, 1500 bars") << 1500 << QList<int>{end, up} << 1349;
        QTest::newRow("Page Down, 5 bars: one") << 5 << QList<int>{down, down} << 2;
        QTest::newRow("a single bar") << 1 << QList<int>{right, end, down} << 0;
    }

    void moves()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, keys);
        QFETCH(int, slot);
        MainWindow window;
        readingWindow(window, count);
        // Told once the focus has been told.
        QVERIFY(runUntil([&] { return window.announcer.lastMessage() == barText(window, 0); }, 5000));
        for (int key : keys)
            QTest::keyClick(window.ui->sortGraphicView, Qt::Key(key));
        QCOMPARE(window.rowReader->cursor(), slot);
        // With no keys the first bar's message was already awaited above, so only a moved cursor
        // is checked here.
        if (!keys.isEmpty())
            QCOMPARE(window.announcer.lastMessage(), barText(window, slot));
        QVERIFY(window.rowReader->caretShown());
    }

    // Tab reaches the bars after the list of algorithms, and goes on to
    // the logo.
    void tabOrder()
    {
        MainWindow window;
        showWithBars(window, 12);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Tab starts from wherever the window put the focus at first; each press must reach the
        // next name in turn, with the bars' view between the list and the logo.
        const QStringList order = {"resetButton",     "itemNumberLineEdit",
                                   "delayLineEdit",   "sortingMethodsComboBox",
                                   "sortGraphicView", "velmoButton"};
        for (const QString &name : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
    }

    // The caret stands above the bar under the cursor, in its own grey,
    // while the view has the focus, and nowhere else.
    void caretShown()
    {
        MainWindow window;
        readingWindow(window, 40);
        // Three Rights put the cursor on slot 3, the bar whose rect is checked below.
        for (int k = 0; k < 3; ++k)
            QTest::keyClick(window.ui->sortGraphicView, Qt::Key_Right);
        // For each pixel column, the first pixel in the caret colour adds that column once, so the
        // list is ascending and holds each grey column once.
        const auto greyColumns = [&] {
            const QImage shot = window.ui->sortGraphicView->viewport()->grab().toImage();
            QList<int> columns;
            for (int x = 0; x < shot.width(); ++x)
                for (int y = 0; y < shot.height(); ++y)
                    if (shot.pixel(x, y) == BarPainter::caretColour) {
                        columns.append(x);
                        break;
                    }
            return columns;
        };
        const QList<int> columns = greyColumns();
        QVERIFY(!columns.isEmpty());
        // The bar's scene rect is mapped into viewport pixels, the same space as the grabbed
        // image.
        const QRectF bar = window.ui->sortGraphicView->viewportTransform().mapRect(window.items[3]->rect());
        // The bar's centre must fall within the grey span; the + 1 covers the right edge of the
        // last grey column.
        QVERIFY(columns.first() <= bar.center().x() && bar.center().x() <= columns.last() + 1);
        QVERIFY(columns.last() - columns.first() < 14);
        window.ui->resetButton->setFocus(Qt::TabFocusReason);
        // With the focus on another control the caret is no longer drawn anywhere in the view.
        QVERIFY(greyColumns().isEmpty());
    }

    // A read bar is heard at its own pitch, for a moment.
    void readBarSounds()
    {
        MainWindow window;
        readingWindow(window, 40);
        // A known pitch is set first, so the comparison shows that the read bar set its own.
        window.tone.setPitch(0.125f);
        QTest::keyClick(window.ui->sortGraphicView, Qt::Key_End);
        // End reads slot 39, the last of the 40 bars.
        QCOMPARE(window.tone.getPitch(), pitchFor(window, window.values[39]));
        QVERIFY(tonePlaying(window));
        // The tone stops on its own within five seconds.
        QVERIFY(runUntil([&] { return !tonePlaying(window); }, 5000));
    }

    // The cursor keeps within the row when the row shrinks: after a Stalin
    // sort, and after a reshuffle to fewer bars.
    void cursorWithinShrunkRow_data()
    {
        QTest::addColumn<QString>("shrink");
        QTest::newRow("Stalin sort") << "stalin";
        QTest::newRow("fewer bars") << "count";
    }

    void cursorWithinShrunkRow()
    {
        QFETCH(QString, shrink);
        MainWindow window;
        readingWindow(window, 40);
        // The cursor stands at 39, the last bar, before the row shrinks.
        QTest::keyClick(window.ui->sortGraphicView, Qt::Key_End);
        if (shrink == "stalin") {
            // Stalin sort drops bars from the row, so it ends shorter than 40.
            runToEnd(window, algorithmNamed("stalin"));
        } else {
            window.ui->itemNumberLineEdit->setText("7");
            window.reset();
            // The timer is stopped and the reshuffle is stepped directly until shuffling clears,
            // so the test does not wait on the timer.
            window.sortTimer->stop();
            while (window.shuffling)
                window.animateRandomization();
        }
        const int last = int(window.values.size()) - 1;
        // This proves the row did shrink, so the cursor had to move.
        QVERIFY(last < 39);
        // The cursor is held at the new last bar rather than left past the end.
        QCOMPARE(window.rowReader->cursor(), last);
        QTest::keyClick(window.ui->sortGraphicView, Qt::Key_Left);
        // max(…, 0) covers a row left with a single bar, where Left stays at 0.
        QCOMPARE(window.rowReader->cursor(), std::max(last - 1, 0));
        QCOMPARE(window.announcer.lastMessage(), barText(window, std::max(last - 1, 0)));
    }

    // While the bars move the cursor does not read, and says why.
    void noReadingWhileMoving()
    {
        MainWindow window;
        readingWindow(window, 20);
        // A delay of 100000 ms keeps the run from taking a step during the test.
        window.ui->delayLineEdit->setText("100000");
        window.startSorting();
        // While sorting, the caret is hidden.
        QVERIFY(!window.rowReader->caretShown());
        QTest::keyClick(window.ui->sortGraphicView, Qt::Key_Right);
        // Right neither moves the cursor nor reads a bar; the message says why instead.
        QCOMPARE(window.rowReader->cursor(), 0);
        QCOMPARE(window.announcer.lastMessage(), QString("Barres en mouvement"));
        window.pauseControl->togglePause();
        // Once paused, the row stands still and the caret comes back.
        QVERIFY(window.rowReader->caretShown());
    }

    // In the view the plain arrows read a paused run's row and take no
    // step; Shift with them steps, there as everywhere else.
    void steppingFromTheView()
    {
        MainWindow window;
        readingWindow(window, 20);
        // Selection sort is chosen by its place in comboOrder.
        window.ui->sortingMethodsComboBox->setCurrentIndex(int(comboOrder.indexOf("selection")));
        window.ui->delayLineEdit->setText("100000");
        window.startSorting();
        window.pauseControl->togglePause();
        const QList<int> before = window.values;
        QTest::keyClick(window.ui->sortGraphicView, Qt::Key_Right);
        QTest::keyClick(window.ui->sortGraphicView, Qt::Key_Left);
        // Plain arrows in the view only read, so the values and swap count stay as they were.
        QCOMPARE(window.values, before);
        QCOMPARE(window.swapCount, 0);
        // Shift+Right takes one step, and on this seeded row that step makes one exchange.
        QTest::keyClick(window.ui->sortGraphicView, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(window.swapCount, 1);
        window.ui->startSortingButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.ui->startSortingButton, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(window.swapCount, 2);
        QTest::keyClick(window.ui->startSortingButton, Qt::Key_Left, Qt::ShiftModifier);
        // Shift+Left takes the step back, so the count returns to 1.
        QCOMPARE(window.swapCount, 1);
        // Stepping either way leaves the run paused.
        QCOMPARE(runState(window), QString("Paused"));
    }

    // I tells where the run stands, in every state; in a number field it
    // types.
    void whereTheRunStands_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("told");
        QTest::newRow("fresh") << "Fresh"
                               << "Merge Sort au repos, 12 barres, 0 échange, 0 comparaison, délai 100000 ms";
        QTest::newRow("sorting")
            << "Sorting"
            << "Insertion Sort en cours, 12 barres, 1 échange, 1 comparaison, délai 100000 ms";
        QTest::newRow("paused")
            << "Paused"
            << "Insertion Sort en pause, 12 barres, 1 échange, 1 comparaison, délai 100000 ms";
        // A reversed row of 12 under insertion sort needs 12 × 11 / 2 = 66 exchanges and 66
        // comparisons.
        QTest::newRow("sweeping")
            << "Sweeping"
            << "Insertion Sort balayage final, 12 barres, 66 échanges, 66 comparaisons, "
               "délai 100000 ms";
        QTest::newRow("finished")
            << "Finished"
            << "Insertion Sort terminé, 12 barres, 66 échanges, 66 comparaisons, délai 100000 "
               "ms";
        // Fresh and reshuffling states name the chosen algorithm, Merge Sort; the other states
        // name the run's own algorithm, Insertion Sort, even after the list has changed.
        QTest::newRow("reshuffling")
            << "Reshuffling"
            << "Merge Sort mélange en cours, 12 barres, 0 échange, 0 comparaison, délai "
               "100000 ms";
    }

    void whereTheRunStands()
    {
        QFETCH(QString, state);
        QFETCH(QString, told);
        MainWindow window;
        showWithBars(window, 12);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The row is reversed so that every comparison in insertion sort leads to an exchange.
        QList<int> reversed = ascending(12);
        std::reverse(reversed.begin(), reversed.end());
        arrange(window, reversed);
        window.ui->delayLineEdit->setText("100000");
        window.ui->sortingMethodsComboBox->setCurrentIndex(int(comboOrder.indexOf("insertion")));
        // A run is started only for the states that come from a run.
        if (state != "Fresh" && state != "Reshuffling") {
            window.startSorting();
            window.runStep(); // one comparison, one exchange
        }
        if (state == "Paused")
            window.pauseControl->togglePause();
        if (state == "Sweeping" || state == "Finished") {
            // Steps are taken until the finish timer starts, which marks the final sweep.
            while (!window.finishTimer->isActive())
                window.runStep();
        }
        if (state == "Finished")
            QVERIFY(runUntil([&] { return !window.finishTimer->isActive(); }, 10000));
        // The list is changed only after the run has started, so the told name shows which
        // algorithm each state reports.
        window.ui->sortingMethodsComboBox->setCurrentIndex(int(comboOrder.indexOf("merge")));
        if (state == "Reshuffling")
            window.reset();
        QCOMPARE(runState(window), state);
        QTest::keyClick(&window, Qt::Key_I);
        QCOMPARE(window.announcer.lastMessage(), told);

        window.announcer.announce("");
        window.ui->itemNumberLineEdit->setFocus();
        QTest::keyClick(window.ui->itemNumberLineEdit, Qt::Key_I);
        QCOMPARE(window.announcer.lastMessage(), QString());
    }
};

QTEST_MAIN(TestReading)
#include "tst_reading.moc"
