// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keysheet.h"
#include "testhelpers.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <climits>

namespace {

using Step = void (MainWindow::*)();

// The step operations in the order of the combo box.
const Step steps[] = {&MainWindow::QuickSortStep,     &MainWindow::MergeSortStep,
                      &MainWindow::RadixSortStep,     &MainWindow::HeapSortStep,
                      &MainWindow::ShellSortStep,     &MainWindow::ExchangeSortStep,
                      &MainWindow::BubbleSortStep,    &MainWindow::InsertionSortStep,
                      &MainWindow::SelectionSortStep, &MainWindow::StalinSortStep};

// Index of the bubble sort in the combo box; it matches steps[6] (BubbleSortStep) and the "Bubble
// Sort" row of algorithmTable_data.
const int bubbleSort = 6;
// The counter text while a run is going. A fresh window shows it too, and transitions expects it
// after any start.
const QString runningLabel = "Nombre d'échanges : \n...";

// The counter text for a known count: runningLabel with the number in place of the dots. The
// qint64 parameter lets counts past 2^31 format in full, as the "across 2^31" row of runFromFresh
// needs.
QString countLabel(qint64 count)
{
    return QString("Nombre d'échanges : \n%1").arg(count);
}

// Whether sortTimer is connected to `step`; the connection is kept.
bool connectedTo(MainWindow &window, Step step)
{
    // disconnect returns false when no such connection exists, and then nothing has changed.
    // Reconnecting at once leaves the window wired for the rest of the test, so the check can be
    // made in the middle of a run.
    if (!QObject::disconnect(window.sortTimer, &QTimer::timeout, &window, step))
        return false;
    QObject::connect(window.sortTimer, &QTimer::timeout, &window, step);
    return true;
}

// 1..n in ascending order, or an empty list when n is 0 or less. It serves both as the sorted
// result and, reversed, as the falling start.
QList<int> oneTo(int n)
{
    QList<int> list;
    for (int v = 1; v <= n; ++v)
        list.append(v);
    return list;
}

// A shown window with 12 bars in falling order (66 swaps for the bubble
// sort), the bubble sort chosen and the given delay. The shuffle animation
// takes a fifth of its usual time, to keep the test short.
void prepare(MainWindow &window, const QString &delay = "1")
{
    showWithBars(window, 12);
    // Shortens every reshuffle these tests trigger, so the QTRY and qWaitFor waits end within
    // their timeouts.
    window.shuffleDuration = 300;
    // 12, 11, …, 1. Every pair is out of order, giving 12·11/2 = 66 inversions, and each
    // bubble-sort swap removes exactly one of them.
    QList<int> falling = oneTo(12);
    std::reverse(falling.begin(), falling.end());
    arrange(window, falling);
    // The bubble sort is chosen because its swap count equals the inversion count, which
    // runFromFresh and startDuringRun rely on.
    window.ui->sortingMethodsComboBox->setCurrentIndex(bubbleSort);
    window.ui->delayLineEdit->setText(delay);
}

} // namespace

// Drives a MainWindow through its run states by direct calls, button clicks and keys. Each test
// checks runState, the counter label, whether the tone plays, and which handlers the two timers
// have.
class TestRunControl : public QObject
{
    Q_OBJECT

    // Brings a freshly prepared window into `state` through the commands a
    // user gives, without letting it leave that state before returning.
    bool enter(MainWindow &window, const QString &state)
    {
        // A 5 ms delay keeps the run going long enough to catch. The 66 swaps of the falling bars
        // take at least 66 ticks, so after two swaps the run is still far from its end.
        if (state == "Sorting" || state == "ReshufflingPending") {
            window.ui->delayLineEdit->setText("5");
            window.startSorting();
            if (!QTest::qWaitFor([&] { return window.swapCount >= 2; }))
                return false;
            // A second start during a run is what leads to ReshufflingPending, as startDuringRun
            // checks.
            if (state == "ReshufflingPending")
                window.startSorting();
        } else if (state == "Sweeping" || state == "Finished") {
            // With no delay the run ends quickly and reaches the end sweep.
            window.ui->delayLineEdit->setText("0");
            // A full-length sweep is easy to catch; Finished needs no wait.
            if (state == "Finished")
                window.smoothEndDuration = 100;
            window.startSorting();
            if (!QTest::qWaitFor([&] { return runState(window) == state; }))
                return false;
        } else if (state == "Reshuffling") {
            // A reset from Fresh begins a reshuffle animation, which is the Reshuffling state.
            window.reset();
        } else if (state == "Paused") {
            // Paused is reached only from a live run: enter Sorting first, then press P.
            if (!enter(window, "Sorting"))
                return false;
            QTest::keyClick(&window, Qt::Key_P);
        }
        // The caller gets true only if the window is still in the state asked for at the moment
        // enter returns.
        return runState(window) == state;
    }

private slots:
    void algorithmTable_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");

        // Expected combo texts in combo order; the same order as the steps table, so index k here
        // pairs with steps[k].
        const QStringList texts = {"Quick Sort",     "Merge Sort",    "Radix Sort",  "Heap Sort",
                                   "Shell Sort",     "Exchange Sort", "Bubble Sort", "Insertion Sort",
                                   "Selection Sort", "Stalin Sort"};
        for (int k = 0; k < texts.size(); ++k)
            QTest::newRow(qPrintable(texts[k])) << k << texts[k];
    }

    void algorithmTable()
    {
        QFETCH(int, index);
        QFETCH(QString, text);

        MainWindow window;
        showWithBars(window, 12);
        QComboBox *box = window.ui->sortingMethodsComboBox;
        QCOMPARE(box->count(), 10);
        QCOMPARE(int(window.algorithms.size()), 10);
        QCOMPARE(box->itemText(index), text);
        QCOMPARE(window.algorithmNames.value(index), text);
        // With no choice made yet, the selection is index 0, the quick sort.
        QCOMPARE(window.selectedAlgorithm, 0);

        box->setCurrentIndex(index);
        QCOMPARE(window.selectedAlgorithm, index);
        window.startSorting();
        // Exactly one handler proves no step from an earlier choice is left connected alongside
        // the new one.
        QCOMPARE(receiverCount(window.sortTimer, SIGNAL(timeout())), 1);
        // Confirms that the combo index picks the step at the same index of steps.
        QVERIFY(connectedTo(window, steps[index]));
    }

    void freshWindow()
    {
        MainWindow window;
        prepare(window);
        QCOMPARE(runState(window), QString("Fresh"));
        QVERIFY(!window.startPending);
        // A fresh window already shows the running text rather than a count.
        QCOMPARE(window.ui->stepNumberLabel->text(), runningLabel);
        QVERIFY(!tonePlaying(window));
        // finishTimer has its one handler from construction, before any run.
        QCOMPARE(receiverCount(window.finishTimer, SIGNAL(timeout())), 1);
    }

    void transitions_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("label"); // "count": the count before the command, "now": after it

        // Start and reset act in the ready states; during either reshuffle animation they are
        // ignored.
        const QStringList ready = {"Fresh", "Sorting", "Paused", "Sweeping", "Finished"};
        const QStringList animating = {"Reshuffling", "ReshufflingPending"};
        // Three ways to start: the call, the button and Return. From Fresh the run begins on the
        // bars shown; from any other ready state the window reshuffles first and runs afterwards.
        for (const QString &command : QStringList{"start", "start button", "Return"}) {
            for (const QString &from : ready)
                QTest::newRow(qPrintable(from + ", " + command))
                    << from << command << (from == "Fresh" ? "Sorting" : "ReshufflingPending")
                    << runningLabel;
            for (const QString &from : animating)
                QTest::newRow(qPrintable(from + ", " + command)) << from << command << from << "";
        }
        // Reset from any ready state begins a reshuffle. The label then shows the count from
        // before the reset.
        for (const QString &command : QStringList{"reset", "reset button"}) {
            for (const QString &from : ready)
                QTest::newRow(qPrintable(from + ", " + command)) << from << command << "Reshuffling"
                                                                 << "count";
            for (const QString &from : animating)
                QTest::newRow(qPrintable(from + ", " + command)) << from << command << from << "";
        }
        // Keypad Enter changes nothing in any state, unlike Return.
        for (const QString &from : ready + animating)
            QTest::newRow(qPrintable(from + ", keypad Enter")) << from << "keypad Enter" << from << "";
        // Pause and step: only a run of an algorithm pauses.
        for (const QString &from : ready + animating) {
            // P pauses only Sorting and resumes only Paused; in every other state it does nothing.
            if (from == "Sorting")
                QTest::newRow("Sorting, P") << from << "P"
                                            << "Paused"
                                            << "count";
            else if (from == "Paused")
                QTest::newRow("Paused, P") << from << "P"
                                           << "Sorting" << runningLabel;
            else
                QTest::newRow(qPrintable(from + ", P")) << from << "P" << from << "";
            // Right makes one step only while paused, and the label then shows the count after
            // that step.
            if (from == "Paused")
                QTest::newRow("Paused, Right") << from << "Right"
                                               << "Paused"
                                               << "now";
            else
                QTest::newRow(qPrintable(from + ", Right")) << from << "Right" << from << "";
        }
    }

    void transitions()
    {
        QFETCH(QString, from);
        QFETCH(QString, command);
        QFETCH(QString, to);
        QFETCH(QString, label);

        MainWindow window;
        prepare(window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(enter(window, from));
        const qint64 countBefore = window.swapCount;
        const QList<int> targetBefore = window.shuffledValues;
        const QList<int> valuesBefore = window.values;
        // Planting a known text reveals whether the command rewrote the label; an empty label
        // column expects this text to survive.
        window.ui->stepNumberLabel->setText("unchanged");

        if (command == "start")
            window.startSorting();
        else if (command == "start button")
            QTest::mouseClick(window.ui->startSortingButton, Qt::LeftButton);
        else if (command == "Return")
            QTest::keyClick(&window, Qt::Key_Return);
        else if (command == "keypad Enter")
            QTest::keyClick(&window, Qt::Key_Enter, Qt::KeypadModifier);
        else if (command == "reset")
            window.reset();
        else if (command == "reset button")
            QTest::mouseClick(window.ui->resetButton, Qt::LeftButton);
        else if (command == "P")
            QTest::keyClick(&window, Qt::Key_P);
        else if (command == "Right")
            QTest::keyClick(&window, Qt::Key_Right);

        QCOMPARE(runState(window), to);
        const QString expectedLabel = label == "count"  ? countLabel(countBefore)
                                      : label == "now"  ? countLabel(window.swapCount)
                                      : label.isEmpty() ? "unchanged"
                                                        : label;
        QCOMPARE(window.ui->stepNumberLabel->text(), expectedLabel);
        // At most one handler. Zero is allowed for states in which the sort timer drives nothing.
        QVERIFY(receiverCount(window.sortTimer, SIGNAL(timeout())) <= 1);
        QCOMPARE(receiverCount(window.finishTimer, SIGNAL(timeout())), 1);
        // Paused, the tone is silent but for the short sound of a step.
        const bool toneOn = to == "Paused" ? command == "Right" : to != "Fresh" && to != "Finished";
        QCOMPARE(tonePlaying(window), toneOn);
        // Only a reshuffle that the command newly began is checked here; rows where an animation
        // simply continues fall to the else branch.
        if (to.startsWith("Reshuffling") && to != from) {
            QCOMPARE(window.swapCount, 0);
            QCOMPARE(window.smoothEndIndex, 0);
            QVERIFY(connectedTo(window, &MainWindow::animateRandomization));
        } else {
            // A step while paused is one tick: at most one exchange.
            QVERIFY(window.swapCount - countBefore <= (from == "Paused" && command == "Right" ? 1 : 0));
            QVERIFY(window.swapCount >= countBefore);
            // An unchanged target shows that no new shuffle was drawn.
            QCOMPARE(window.shuffledValues, targetBefore);
        }
        if (from == "Fresh" && to == "Sorting") {
            // No reshuffle: the algorithm starts on the bars shown.
            QCOMPARE(window.values, valuesBefore);
            QVERIFY(connectedTo(window, &MainWindow::BubbleSortStep));
        }
    }

    // Start, run, end sweep, silence, with the counter label at each point.
    // The counter may start high: 100,000 falling bars need about 5e9
    // exchanges, past the range of a 32-bit count.
    void runFromFresh_data()
    {
        QTest::addColumn<qint64>("countBefore");

        QTest::newRow("from 0") << qint64(0);
        // INT_MAX − 1 plus the 66 swaps ends past 2^31 − 1, where a 32-bit count would wrap.
        QTest::newRow("across 2^31") << qint64(INT_MAX) - 1;
    }

    void runFromFresh()
    {
        QFETCH(qint64, countBefore);

        MainWindow window;
        prepare(window, "0");
        // Set before the start: a start from Fresh keeps the count, so the run adds its 66 swaps
        // on top of it.
        window.swapCount = countBefore;
        window.startSorting();
        QCOMPARE(runState(window), QString("Sorting"));
        QCOMPARE(window.ui->stepNumberLabel->text(), runningLabel);
        // Waits for the run to stop its own timer on reaching sorted order.
        QTRY_VERIFY(!window.sortTimer->isActive());
        QCOMPARE(window.values, oneTo(12));
        QCOMPARE(window.swapCount, countBefore + 66);
        QCOMPARE(window.ui->stepNumberLabel->text(), countLabel(countBefore + 66));
        // 1000/12 truncated gives 83, the same as the 12-bar row of sweepInterval.
        QCOMPARE(window.finishTimer->interval(), 83);
        QTRY_COMPARE(runState(window), QString("Finished"));
        QVERIFY(!tonePlaying(window));
        // The sweep position is back at 0 once the state is Finished.
        QCOMPARE(window.smoothEndIndex, 0);
        QCOMPARE(window.ui->stepNumberLabel->text(), countLabel(countBefore + 66));
    }

    // A start during a run reshuffles, then runs again from a count of 0.
    void startDuringRun()
    {
        MainWindow window;
        prepare(window);
        QVERIFY(enter(window, "Sorting"));
        window.ui->delayLineEdit->setText("0");
        window.startSorting();
        // The second start zeroes the count at once, before the reshuffle ends.
        QCOMPARE(runState(window), QString("ReshufflingPending"));
        QCOMPARE(window.ui->stepNumberLabel->text(), runningLabel);
        QCOMPARE(window.swapCount, 0);
        // The shuffle this start drew, which the run that follows will sort.
        const QList<int> target = window.shuffledValues;

        QTRY_VERIFY(!window.shuffling);
        QVERIFY(connectedTo(window, &MainWindow::BubbleSortStep));
        QTRY_VERIFY(!window.sortTimer->isActive());
        QCOMPARE(window.values, oneTo(12));
        // The bubble sort's swap total equals the inversion count of its start. For {2, 1, 3}
        // there is one inversion and one swap.
        int inversions = 0;
        for (int i = 0; i < target.size(); ++i)
            for (int j = i + 1; j < target.size(); ++j)
                inversions += target[i] > target[j];
        QCOMPARE(window.swapCount, inversions);
        QCOMPARE(window.ui->stepNumberLabel->text(), countLabel(inversions));
    }

    // A reset during a run stops it; nothing starts after the reshuffle.
    void resetDuringRun()
    {
        MainWindow window;
        prepare(window);
        QVERIFY(enter(window, "Sorting"));
        const qint64 count = window.swapCount;
        window.reset();
        // Right after a reset, the label still shows the count reached before it.
        QCOMPARE(window.ui->stepNumberLabel->text(), countLabel(count));
        QTRY_COMPARE(runState(window), QString("Fresh"));
        QVERIFY(!tonePlaying(window));
        QCOMPARE(window.swapCount, 0);
        // Waiting 50 ms catches a run that might start late, after the reshuffle.
        QTest::qWait(50);
        QCOMPARE(runState(window), QString("Fresh"));
        QCOMPARE(window.swapCount, 0);
    }

    // From the start that waits for the reshuffle to the end of the sweep,
    // the tone plays throughout, and sortTimer never has two handlers.
    void toneFromPendingReshuffleToRun()
    {
        MainWindow window;
        prepare(window, "0");
        // Starting from Finished makes the start go through ReshufflingPending before it sorts.
        QVERIFY(enter(window, "Finished"));
        int pendingSamples = 0;
        int sortingSamples = 0;
        int sweepingSamples = 0;
        int silent = 0;
        int mostReceivers = 0;
        QTimer probe;
        // With an interval of 0, the probe samples on every pass of the event loop. States other
        // than the three of interest return early, so they count neither as samples nor as silent.
        connect(&probe, &QTimer::timeout, &window, [&] {
            const QString state = runState(window);
            if (state == "ReshufflingPending")
                ++pendingSamples;
            else if (state == "Sorting")
                ++sortingSamples;
            else if (state == "Sweeping")
                ++sweepingSamples;
            else
                return;
            silent += !tonePlaying(window);
            // Tracks the highest number of sort-timer handlers seen at any sample.
            mostReceivers = std::max(mostReceivers, receiverCount(window.sortTimer, SIGNAL(timeout())));
        });
        probe.start(0);
        window.startSorting();
        QTRY_COMPARE(runState(window), QString("Finished"));
        QVERIFY(!tonePlaying(window));
        // Each of the three states must be sampled at least once, so the check of the tone covers
        // every phase.
        QVERIFY(pendingSamples > 0 && sortingSamples > 0 && sweepingSamples > 0);
        QCOMPARE(silent, 0);
        QCOMPARE(mostReceivers, 1);
    }

    void algorithmChosenAtEndOfAnimation_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::newRow("Bubble Sort") << bubbleSort;
        QTest::newRow("Stalin Sort") << 9;
        QTest::newRow("Quick Sort") << 0;
    }

    void algorithmChosenAtEndOfAnimation()
    {
        QFETCH(int, chosen);

        MainWindow window;
        prepare(window);
        // Index 4 is the shell sort, steps[4], which the run must keep despite the next choice.
        window.ui->sortingMethodsComboBox->setCurrentIndex(4);
        window.startSorting();
        // A choice during a run leaves the run alone.
        window.ui->sortingMethodsComboBox->setCurrentIndex(chosen);
        QVERIFY(connectedTo(window, &MainWindow::ShellSortStep));

        // The second start reshuffles. The choice made while the animation plays is the one wired
        // when it ends; (chosen + 1) % 10 wraps 9 to 0.
        window.startSorting();
        QCOMPARE(runState(window), QString("ReshufflingPending"));
        window.ui->sortingMethodsComboBox->setCurrentIndex((chosen + 1) % 10);
        // Leaves the interim choice in place for part of the animation before the final choice
        // replaces it.
        QTest::qWait(20);
        window.ui->sortingMethodsComboBox->setCurrentIndex(chosen);
        QTRY_VERIFY(!window.shuffling);
        QCOMPARE(receiverCount(window.sortTimer, SIGNAL(timeout())), 1);
        QVERIFY(connectedTo(window, steps[chosen]));
    }

    // The delay is read when an algorithm starts, not during its run.
    void delayReadAtLaunch()
    {
        MainWindow window;
        prepare(window, "1");
        window.startSorting();
        QCOMPARE(window.sortTimer->interval(), 1);
        window.ui->delayLineEdit->setText("7");
        QTest::qWait(20);
        QCOMPARE(runState(window), QString("Sorting"));
        QCOMPARE(window.sortTimer->interval(), 1);
        // A new start reshuffles and then launches with the field's current text, 7.
        window.startSorting();
        QTRY_VERIFY(!window.shuffling);
        QCOMPARE(window.sortTimer->interval(), 7);
    }

    void delayField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("interval");

        // The rows show that the field is read as a float: fractions are dropped, anything
        // negative or unreadable (including NaN and −inf) gives 0, and values too large for an int
        // are clamped to INT_MAX.
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("fraction dropped") << "2.9" << 2;
        QTest::newRow("negative") << "-5" << 0;
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        // A comma is not read as a decimal point, so this text yields 0.
        QTest::newRow("comma") << "1,5" << 0;
        QTest::newRow("nan") << "nan" << 0;
        QTest::newRow("-inf") << "-inf" << 0;
        // Floats near 2^31 are spaced 128 apart. 2147483000/128 = 16777210.94, which rounds to
        // 16777211·128 = 2147483008.
        QTest::newRow("largest millisecond count") << "2147483000" << 2147483008;
        QTest::newRow("beyond a millisecond count") << "3000000000" << INT_MAX;
        QTest::newRow("1e30") << "1e30" << INT_MAX;
        QTest::newRow("beyond a float") << "1e300" << INT_MAX;
        QTest::newRow("inf") << "inf" << INT_MAX;
    }

    void delayField()
    {
        QFETCH(QString, text);
        QFETCH(int, interval);

        MainWindow window;
        prepare(window, text);
        window.startSorting();
        // Even a delay of 0 starts the timer.
        QVERIFY(window.sortTimer->isActive());
        QCOMPARE(window.sortTimer->interval(), interval);
    }

    // A count typed while the bars show a fresh shuffle waits for the
    // command after the next start.
    void countTypedInFresh_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("then start") << "start";
        QTest::newRow("then reset") << "reset";
    }

    void countTypedInFresh()
    {
        QFETCH(QString, then);

        MainWindow window;
        prepare(window);
        const QList<int> shown = window.values;
        window.ui->itemNumberLineEdit->setText("5");
        // A start from Fresh runs on the 12 bars shown and leaves the typed count unused.
        window.startSorting();
        QCOMPARE(runState(window), QString("Sorting"));
        QCOMPARE(window.values, shown);
        QCOMPARE(window.itemCount, 12.0f);

        // Either command then applies the typed 5: to the count, the new shuffle target and, after
        // the animation, to the bars.
        if (then == "start")
            window.startSorting();
        else
            window.reset();
        QCOMPARE(window.itemCount, 5.0f);
        QCOMPARE(window.shuffledValues.size(), 5);
        QTRY_VERIFY(!window.shuffling);
        QCOMPARE(window.values.size(), 5);
        QCOMPARE(window.items.size(), 5);
    }

    void pitchOffset_data()
    {
        QTest::addColumn<float>("shown");
        QTest::addColumn<QString>("typed"); // typed before a second start, if any
        QTest::addColumn<float>("offset");

        // The offset is 30 for more than 60 bars, fractional counts included, and 0 otherwise. A
        // count typed before the second start clears it at 60 or below and keeps it for 100.
        QTest::newRow("12 bars") << 12.0f << "" << 0.0f;
        QTest::newRow("60 bars") << 60.0f << "" << 0.0f;
        QTest::newRow("61 bars") << 61.0f << "" << 30.0f;
        QTest::newRow("60.5 bars") << 60.5f << "" << 30.0f;
        QTest::newRow("no bars") << 0.0f << "" << 0.0f;
        QTest::newRow("61 bars, then 60 typed") << 61.0f << "60" << 0.0f;
        QTest::newRow("61 bars, then 12 typed") << 61.0f << "12" << 0.0f;
        QTest::newRow("61 bars, then 100 typed") << 61.0f << "100" << 30.0f;
    }

    void pitchOffset()
    {
        QFETCH(float, shown);
        QFETCH(QString, typed);
        QFETCH(float, offset);

        MainWindow window;
        showWithBars(window, shown);
        // A long delay keeps the first run from moving before the second start.
        window.ui->delayLineEdit->setText("1000");
        window.startSorting();
        if (!typed.isEmpty()) {
            window.ui->itemNumberLineEdit->setText(typed);
            window.startSorting();
        }
        QCOMPARE(window.pitchOffset, offset);
    }

    // Once cleared, the offset stays 0 for larger counts, runs and shuffles.
    void pitchOffsetNeverRestored()
    {
        MainWindow window;
        prepare(window, "0");
        window.startSorting();
        // Twelve bars give no offset. The rows below check that it stays 0 even when 100 bars are
        // typed, unlike the "61 bars, then 100 typed" row, where it starts at 30.
        QCOMPARE(window.pitchOffset, 0.0f);
        window.ui->itemNumberLineEdit->setText("100");
        // Shortens the animation for 100 bars so the wait for its end stays short.
        window.shuffleDuration = 100;
        window.startSorting();
        QCOMPARE(window.pitchOffset, 0.0f);
        QTRY_VERIFY(!window.shuffling);
        window.reset();
        QTRY_COMPARE(runState(window), QString("Fresh"));
        window.startSorting();
        QCOMPARE(window.pitchOffset, 0.0f);
    }

    void sweepInterval_data()
    {
        QTest::addColumn<float>("bars");
        QTest::addColumn<int>("interval");

        // The rows follow 1000/n truncated, with a floor of 1: 7 bars give 142, 600 bars give 1,
        // and no bars give 1.
        QTest::newRow("no bars") << 0.0f << 1;
        QTest::newRow("1") << 1.0f << 1000;
        QTest::newRow("7") << 7.0f << 142;
        QTest::newRow("12") << 12.0f << 83;
        QTest::newRow("100") << 100.0f << 10;
        QTest::newRow("300") << 300.0f << 3;
        QTest::newRow("600") << 600.0f << 1;
        QTest::newRow("1500") << 1500.0f << 1;
    }

    void sweepInterval()
    {
        QFETCH(float, bars);
        QFETCH(int, interval);

        MainWindow window;
        showWithBars(window, bars);
        // A known count lets the test check that stopTimer writes it into the label.
        window.swapCount = 17;
        // An active sort timer gives stopTimer something to stop.
        window.sortTimer->start(1000);
        window.stopTimer();
        QVERIFY(!window.sortTimer->isActive());
        QVERIFY(window.finishTimer->isActive());
        QCOMPARE(window.finishTimer->interval(), interval);
        QCOMPARE(window.ui->stepNumberLabel->text(), countLabel(17));
    }

    // Every algorithm runs to its end on no bars and on one bar.
    void tinyRows_data()
    {
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<float>("bars");
        for (int k = 0; k < 10; ++k) {
            // Rows are named by combo index, from 0 to 9.
            QTest::newRow(qPrintable(QString("%1, no bars").arg(k))) << k << 0.0f;
            QTest::newRow(qPrintable(QString("%1, one bar").arg(k))) << k << 1.0f;
        }
    }

    void tinyRows()
    {
        QFETCH(int, algorithm);
        QFETCH(float, bars);

        MainWindow window;
        showWithBars(window, bars);
        // A short end sweep keeps each of these 20 rows quick.
        window.smoothEndDuration = 10;
        window.ui->sortingMethodsComboBox->setCurrentIndex(algorithm);
        window.ui->delayLineEdit->setText("0");
        window.startSorting();
        QTRY_COMPARE(runState(window), QString("Finished"));
        // After the run, the label shows the final count.
        QCOMPARE(window.ui->stepNumberLabel->text(), countLabel(window.swapCount));
        QVERIFY(!tonePlaying(window));
        // The run neither adds nor drops bars.
        QCOMPARE(window.values.size(), int(bars));
    }

    void openLink()
    {
        // The catcher records every URL handed to it, so no browser is opened.
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        QDesktopServices::setUrlHandler("http", &catcher, "open");
        MainWindow window;
        prepare(window);
        // Both the direct call and the button click open the homepage, so two URLs are expected.
        window.openLink();
        QTest::mouseClick(window.ui->velmoButton, Qt::LeftButton);
        // Handlers are removed before any assertion: a failing QCOMPARE returns at once and would
        // otherwise leave them pointing at the local catcher.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");

        const QUrl homepage(ORDAVEX_HOMEPAGE_URL);
        QVERIFY(homepage.isValid());
        QCOMPARE(catcher.urls, QList<QUrl>({homepage, homepage}));
        // Opening the link leaves the run state as it was.
        QCOMPARE(runState(window), QString("Fresh"));
    }

    // Escape ends the application's event loop from any state; with the
    // sheet of keys open, it closes the sheet first, and the second Escape
    // quits. Runs the real loop, since quitting outside of it does nothing.
    void escapeQuits_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("keysShown");
        // Every state but Paused, plus two states with the key sheet open.
        for (const QString &state :
             QStringList{"Fresh", "Sorting", "Sweeping", "Finished", "Reshuffling", "ReshufflingPending"})
            QTest::newRow(qPrintable(state)) << state << false;
        for (const QString &state : QStringList{"Fresh", "Sorting"})
            QTest::newRow(qPrintable(state + ", keys shown")) << state << true;
    }

    void escapeQuits()
    {
        QFETCH(QString, state);
        QFETCH(bool, keysShown);

        MainWindow window;
        prepare(window);
        QVERIFY(enter(window, state));
        // Counts how many times the application announces that it is quitting.
        QSignalSpy aboutToQuit(qApp, &QCoreApplication::aboutToQuit);
        bool sheetClosed = false;
        if (keysShown) {
            QVERIFY(QTest::qWaitForWindowActive(&window)); // for the window's shortcuts
            // F1 opens the key sheet.
            QTest::keyClick(window.focusWidget(), Qt::Key_F1);
            QVERIFY(window.keySheet->isVisible());
        }
        // Sends Escape to whichever widget has focus, as a real key press would reach it.
        const auto pressEscape = [&] { QTest::keyClick(window.focusWidget(), Qt::Key_Escape); };
        // Queued with 0 ms, so it runs only once exec below has started the loop that Escape must
        // end.
        QTimer::singleShot(0, &window, [&] {
            if (!window.keySheet->isVisible()) {
                pressEscape();
                return;
            }
            pressEscape();
            // Queued behind that press: reached only if it did not quit.
            QTimer::singleShot(0, &window, [&] {
                sheetClosed = !window.keySheet->isVisible();
                pressEscape();
            });
        });
        // If Escape never quits, this exits with code 1 after 5 s, so the test fails instead of
        // hanging.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        // A return of 0 shows that the loop ended by a quit, not by the guard.
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(aboutToQuit.size(), 1);
        // sheetClosed is set only inside the inner callback, so it stays false in every row
        // without the sheet.
        QCOMPARE(sheetClosed, keysShown);
    }
};

// Supplies main and the application object whose event loop escapeQuits runs.
QTEST_MAIN(TestRunControl)
#include "tst_runcontrol.moc"
