// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sorthelpers.h"

#include <QTest>

// Checks the shell and heap sorts step by step on small fixed rows, and by their result on random
// rows.
class TestHeapShellSorts : public QObject
{
    Q_OBJECT

private slots:
    // Each row names the algorithm, the starting values, two counts and the index pairs that
    // verifyExactRun checks for that run.
    void exactRuns_data()
    {
        exactRunColumns();
        // An empty row and a one-value row give both algorithms the same numbers and no pairs.
        for (const char *start : {"", "1"}) {
            addExactRun("shell", start, 1, 0, {});
            addExactRun("heap", start, 1, 0, {});
        }
        addExactRun("shell", "2 1", 4, 1, {{1, 0}});
        addExactRun("heap", "2 1", 5, 1, {{0, 1}});
        addExactRun("shell", "3 1 2", 6, 3, {{1, 0}, {2, 1}});
        addExactRun("heap", "3 1 2", 9, 3, {{0, 2}, {0, 1}});
        addExactRun("shell", "4 3 2 1", 12, 6, {{2, 0}, {3, 1}, {1, 0}, {3, 2}});
        addExactRun("heap", "4 3 2 1", 20, 6, {{0, 3}, {0, 1}, {0, 2}, {0, 1}});
        // Already sorted input gives shell sort no pairs, but heap sort still gives eight, since
        // it moves the root to the end on every pass.
        addExactRun("shell", "1 2 3 4", 8, 5, {});
        addExactRun("heap", "1 2 3 4", 32, 7,
                    {{1, 3}, {0, 1}, {1, 3}, {0, 3}, {0, 2}, {0, 2}, {0, 1}, {0, 1}});
        // Odd N: the gaps are 2 then 1, and the heap build starts at node 1.
        addExactRun("shell", "5 1 4 2 3", 16, 10, {{2, 0}, {4, 2}, {2, 0}, {1, 0}, {3, 2}, {2, 1}});
        addExactRun("heap", "5 1 4 2 3", 33, 9,
                    {{1, 4}, {0, 4}, {0, 2}, {0, 3}, {0, 1}, {0, 2}, {0, 1}, {0, 1}});
    }
    void exactRuns() { verifyExactRun(); }

    void randomRows_data()
    {
        QTest::addColumn<QString>("algorithm");
        QTest::newRow("shell") << QString("shell");
        QTest::newRow("heap") << QString("heap");
    }
    void randomRows()
    {
        QFETCH(QString, algorithm);
        // Each random row, of size n, must end equal to ascending(n), with the bars matching.
        forRandomRows([&](MainWindow &window, const QList<int> &start) {
            runToEnd(window, algorithmNamed(algorithm));
            QCOMPARE(window.values, ascending(int(start.size())));
            verifyBars(window, int(start.size()));
        });
    }
};

QTEST_MAIN(TestHeapShellSorts)
#include "tst_heapshellsorts.moc"
