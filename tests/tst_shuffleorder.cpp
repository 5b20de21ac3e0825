// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sorthelpers.h"

#include <QTest>

Q_DECLARE_METATYPE(ShuffleOrder)

// The orders a reshuffle can put the bars in.
class TestShuffleOrder : public QObject
{
    Q_OBJECT

private slots:
    // Each order gives the values 1..N once each: reversed and sorted
    // exactly, nearly sorted with between 1 and N/10 inversions, the random
    // one anyhow. Drawn many times, for the orders that draw.
    void arrangement_data()
    {
        QTest::addColumn<ShuffleOrder>("order");
        QTest::addColumn<int>("count");
        const std::pair<ShuffleOrder, const char *> orders[] = {{ShuffleOrder::Random, "random"},
                                                                {ShuffleOrder::Reversed, "reversed"},
                                                                {ShuffleOrder::NearlySorted, "nearly sorted"},
                                                                {ShuffleOrder::Sorted, "sorted"}};
        for (const auto &[order, name] : orders) {
            for (int count : {0, 1, 2, 7, 20, 39, 40, 1500})
                QTest::addRow("%s, %d", name, count) << order << count;
        }
    }

    void arrangement()
    {
        QFETCH(ShuffleOrder, order);
        QFETCH(int, count);

        const QList<int> sorted = ascending(count);
        QList<int> reversed = sorted;
        std::reverse(reversed.begin(), reversed.end());
        const int draws = order == ShuffleOrder::Random || order == ShuffleOrder::NearlySorted ? 50 : 1;
        for (int draw = 0; draw < draws; ++draw) {
            const QList<int> row = MainWindow::arrangement(order, count);
            QVERIFY(std::is_permutation(row.begin(), row.end(), sorted.begin(), sorted.end()));
            switch (order) {
            case ShuffleOrder::Reversed:
                QCOMPARE(row, reversed);
                break;
            case ShuffleOrder::Sorted:
                QCOMPARE(row, sorted);
                break;
            case ShuffleOrder::NearlySorted: {
                const qint64 found = inversions(row);
                QVERIFY2(found >= std::min(count - 1, 1), qPrintable(QString::number(found)));
                QVERIFY2(count < 20 || found <= count / 10, qPrintable(QString::number(found)));
                break;
            }
            case ShuffleOrder::Random:
                // 1500 bars in order by chance: once in 10^4114 draws.
                QVERIFY(count < 1500 || (row != sorted && row != reversed));
                break;
            }
        }
    }
};

QTEST_MAIN(TestShuffleOrder)
#include "tst_shuffleorder.moc"
