// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sorthelpers.h"

#include <QTest>

// Checks the bubble, exchange, selection and insertion sorts in two ways: against fixed traces,
// and on random rows against closed forms for ticks, swaps and comparisons.
class TestSimpleSorts : public QObject
{
    Q_OBJECT

private slots:
    // Each trace gives a start row, two counts and the expected swap pairs. The two counts match
    // the tick and comparison formulas in randomRows: bubble on 4 3 2 1 gets n(n+1)/2 = 10 and
    // n(n-1)/2 = 6, with one swap per inversion.
    void exactRuns_data()
    {
        exactRunColumns();
        for (const char *name : {"bubble", "exchange", "selection", "insertion"})
            addExactRun(name, "", 1, 0, {});
        addExactRun("bubble", "1", 1, 0, {});
        // On a single bar the exchange sort takes one tick more than the others, 0 + 1 + 1 = 2 by
        // its formula.
        addExactRun("exchange", "1", 2, 0, {});
        addExactRun("selection", "1", 1, 0, {});
        addExactRun("insertion", "1", 1, 0, {});

        addExactRun("bubble", "2 1", 3, 1, {{0, 1}});
        // Exchange pairs name the later index first, unlike the adjacent pairs of bubble and
        // insertion.
        addExactRun("exchange", "2 1", 4, 1, {{1, 0}});
        addExactRun("selection", "2 1", 2, 2, {{1, 0}});
        addExactRun("insertion", "2 1", 3, 1, {{0, 1}});

        addExactRun("bubble", "3 1 2", 6, 3, {{0, 1}, {1, 2}});
        addExactRun("exchange", "3 1 2", 7, 3, {{1, 0}, {2, 1}});
        addExactRun("selection", "3 1 2", 3, 5, {{1, 0}, {2, 1}});
        addExactRun("insertion", "3 1 2", 5, 3, {{0, 1}, {1, 2}});

        addExactRun("bubble", "1 2 3 4", 10, 6, {});
        addExactRun("exchange", "1 2 3 4", 11, 6, {});
        // Selection exchanges a bar already in place with itself, so even a sorted row logs N - 1
        // pairs, here three.
        addExactRun("selection", "1 2 3 4", 4, 9, {{0, 0}, {1, 1}, {2, 2}});
        addExactRun("insertion", "1 2 3 4", 4, 3, {});

        addExactRun("bubble", "4 3 2 1", 10, 6, {{0, 1}, {1, 2}, {2, 3}, {0, 1}, {1, 2}, {0, 1}});
        addExactRun("exchange", "4 3 2 1", 11, 6, {{1, 0}, {2, 0}, {3, 0}, {2, 1}, {3, 1}, {3, 2}});
        addExactRun("selection", "4 3 2 1", 4, 9, {{3, 0}, {2, 1}, {2, 2}});
        addExactRun("insertion", "4 3 2 1", 10, 6, {{0, 1}, {1, 2}, {0, 1}, {2, 3}, {1, 2}, {0, 1}});

        addExactRun("bubble", "2 4 1 3", 10, 6, {{1, 2}, {2, 3}, {0, 1}});
        addExactRun("exchange", "2 4 1 3", 11, 6, {{2, 0}, {2, 1}, {3, 2}});
        addExactRun("selection", "2 4 1 3", 4, 9, {{2, 0}, {2, 1}, {3, 2}});
        // Insertion on 2 4 1 3 has three inversions, and with four bars that gives 7 ticks. It
        // makes 3 + 2 comparisons: the extra two are for the 4 and the 3, each above the smallest
        // value before it.
        addExactRun("insertion", "2 4 1 3", 7, 5, {{1, 2}, {0, 1}, {2, 3}});

        addExactRun("bubble", "5 1 4 2 3", 15, 10, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {1, 2}, {2, 3}});
        addExactRun("exchange", "5 1 4 2 3", 16, 10, {{1, 0}, {2, 1}, {3, 1}, {3, 2}, {4, 2}, {4, 3}});
        addExactRun("selection", "5 1 4 2 3", 5, 14, {{1, 0}, {3, 1}, {4, 2}, {4, 3}});
        addExactRun("insertion", "5 1 4 2 3", 11, 9, {{0, 1}, {1, 2}, {2, 3}, {1, 2}, {3, 4}, {2, 3}});
    }
    void exactRuns() { verifyExactRun(); }

    void randomRows_data()
    {
        QTest::addColumn<QString>("algorithm");
        for (const char *name : {"bubble", "exchange", "selection", "insertion"})
            QTest::newRow(name) << QString(name);
    }
    void randomRows()
    {
        QFETCH(QString, algorithm);
        forRandomRows([&](MainWindow &window, const QList<int> &start) {
            const qint64 n = start.size();
            const qint64 inverted = inversions(start);
            const int ticks = runToEnd(window, algorithmNamed(algorithm));
            QCOMPARE(window.values, ascending(int(n)));
            verifyBars(window, int(n));

            // Closed forms; an empty row stops on its first tick. An insertion
            // compares once more than it exchanges for each element that
            // stops short of the front: one that is not the smallest so far.
            qint64 expectedTicks = 1, expectedSwaps = 0, expectedComparisons = 0;
            if (algorithm == "bubble") {
                // The max keeps an empty row at one tick, where n(n+1)/2 gives 0.
                expectedTicks = std::max<qint64>(n * (n + 1) / 2, 1);
                expectedSwaps = inverted;
                expectedComparisons = n * (n - 1) / 2;
            } else if (algorithm == "exchange") {
                // At n = 0 this already gives 1, so no max is needed.
                expectedTicks = n * (n - 1) / 2 + n + 1;
                expectedSwaps = inverted;
                expectedComparisons = n * (n - 1) / 2;
            } else if (algorithm == "selection") {
                expectedTicks = std::max<qint64>(n, 1);
                expectedSwaps = std::max<qint64>(n - 1, 0);
                // This gives 5 for n = 3 and 9 for n = 4, as in the fixed traces; rows of fewer
                // than two bars compare nothing.
                expectedComparisons = n >= 2 ? n * (n + 1) / 2 - 1 : 0;
            } else {
                // One tick per exchange plus one per bar, or a single tick for an empty row.
                expectedTicks = inverted + std::max<qint64>(n, 1);
                expectedSwaps = inverted;
                expectedComparisons = inverted;
                for (int k = 1; k < n; ++k)
                    expectedComparisons += *std::min_element(start.begin(), start.begin() + k) < start[k];
            }
            QCOMPARE(qint64(ticks), expectedTicks);
            QCOMPARE(qint64(window.swapCount), expectedSwaps);
            QCOMPARE(window.stepLog.comparisons(), expectedComparisons);
        });
    }

    // After a Stalin sort the row is no longer 1..N: the scan can find no
    // value below the sentinel N, and the exchange must then stay within the
    // row (the bar at the position being filled, exchanged with itself).
    void selectionOnStalinSurvivors()
    {
        MainWindow window;
        showWithBars(window, 8);
        // The Stalin run keeps only the running maxima 6, 7 and 8.
        arrange(window, {6, 5, 4, 3, 2, 1, 7, 8});
        runToEnd(window, algorithmNamed("stalin"));
        QCOMPARE(window.values, QList<int>({6, 7, 8}));
        // This value lies far past the three bars, so the run cannot rely on whatever
        // selectionMinIndex held before.
        window.selectionMinIndex = 1000;
        // The two self-exchanges {0,0} and {1,1} are the N - 1 swaps selection makes on three bars
        // already in order.
        const RunRecord run = runSort(
            window, [&] { window.SelectionSort(); }, [&] { window.SelectionSortStep(); }, {{0, 0}, {1, 1}});
        QVERIFY2(run.error.isEmpty(), qPrintable(run.error));
        // Three ticks, one per bar, as the selection formula max(n, 1) gives.
        QCOMPARE(run.ticks, 3);
        QCOMPARE(window.values, QList<int>({6, 7, 8}));
    }
};

QTEST_MAIN(TestSimpleSorts)
#include "tst_simplesorts.moc"
