// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sorthelpers.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

Q_DECLARE_METATYPE(ShuffleOrder)

namespace {

// Empty when `row` is in `order`; otherwise what is wrong with it.
QString orderFault(const QList<int> &row, ShuffleOrder order)
{
    const QList<int> sorted = ascending(int(row.size()));
    QList<int> reversed = sorted;
    std::reverse(reversed.begin(), reversed.end());
    if (!std::is_permutation(row.begin(), row.end(), sorted.begin(), sorted.end()))
        return "not the values 1..N";
    const qint64 found = inversions(row);
    switch (order) {
    case ShuffleOrder::Random:
        return row != sorted && row != reversed ? QString() : "in order";
    case ShuffleOrder::Reversed:
        return row == reversed ? QString() : "not reversed";
    case ShuffleOrder::NearlySorted:
        return found >= 1 && found <= row.size() / 10 ? QString() : QString("%1 inversions").arg(found);
    case ShuffleOrder::Sorted:
        return row == sorted ? QString() : "not sorted";
    }
    return "no order";
}

// Runs the reshuffle under way to its end, tick by tick.
void finishShuffle(MainWindow &window)
{
    window.sortTimer->stop();
    while (window.shuffling)
        window.animateRandomization();
}

} // namespace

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

    // O takes the orders in turn and says which; the bars shown stay as
    // they are. The choice is shown for a while over the bars, clear of
    // the counter.
    void orderKey_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("presses");
        QTest::addColumn<ShuffleOrder>("order");
        QTest::addColumn<QString>("said");

        QTest::newRow("once") << QSize(1920, 1080) << 1 << ShuffleOrder::Reversed << "Ordre : inversé";
        QTest::newRow("twice") << QSize(1920, 1080) << 2 << ShuffleOrder::NearlySorted
                               << "Ordre : presque trié";
        QTest::newRow("three times") << QSize(1920, 1080) << 3 << ShuffleOrder::Sorted << "Ordre : trié";
        QTest::newRow("four times") << QSize(1920, 1080) << 4 << ShuffleOrder::Random << "Ordre : aléatoire";
        QTest::newRow("five times") << QSize(1920, 1080) << 5 << ShuffleOrder::Reversed << "Ordre : inversé";
        QTest::newRow("twice, small screen")
            << QSize(1366, 768) << 2 << ShuffleOrder::NearlySorted << "Ordre : presque trié";
    }

    void orderKey()
    {
        QFETCH(QSize, size);
        QFETCH(int, presses);
        QFETCH(ShuffleOrder, order);
        QFETCH(QString, said);

        MainWindow window;
        showWithBars(window, 100, size);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QList<int> shown = window.values;
        auto *message = window.findChild<QLabel *>("briefMessage");
        QVERIFY(message && !message->isVisible());

        for (int k = 0; k < presses; ++k)
            QTest::keyClick(&window, Qt::Key_O);
        QCOMPARE(window.shuffleOrder, order);
        QCOMPARE(window.announcer.lastMessage(), said);
        QCOMPARE(window.values, shown);
        QCOMPARE(runState(window), QString("Fresh"));

        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), said);
        QWidget *view = window.ui->sortGraphicView;
        const QRect shownAt(message->mapTo(&window, QPoint(0, 0)), message->size());
        const QRect counter(window.ui->stepNumberLabel->mapTo(&window, QPoint(0, 0)),
                            window.ui->stepNumberLabel->size());
        QVERIFY(QRect(view->mapTo(&window, QPoint(0, 0)), view->size()).contains(shownAt));
        QVERIFY(!shownAt.intersects(counter));
        QVERIFY(runUntil([&] { return !message->isVisible(); }, 20000));
    }

    // The order chosen comes at the next reshuffle, by reset or by a start
    // after a run, and stays for the reshuffles after it; a start on the
    // bars as they stand sorts them as they are.
    void appliedAtNextReshuffle_data()
    {
        QTest::addColumn<QString>("by");
        QTest::addColumn<int>("presses");
        QTest::addColumn<ShuffleOrder>("order");

        const std::pair<ShuffleOrder, const char *> orders[] = {{ShuffleOrder::Reversed, "reversed"},
                                                                {ShuffleOrder::NearlySorted, "nearly sorted"},
                                                                {ShuffleOrder::Sorted, "sorted"},
                                                                {ShuffleOrder::Random, "random"}};
        for (const char *by : {"reset", "start after a run"}) {
            for (int k = 0; k < 4; ++k)
                QTest::addRow("%s, %s", by, orders[k].second) << by << k + 1 << orders[k].first;
        }
    }

    void appliedAtNextReshuffle()
    {
        QFETCH(QString, by);
        QFETCH(int, presses);
        QFETCH(ShuffleOrder, order);

        MainWindow window;
        showWithBars(window, 100);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.ui->delayLineEdit->setText("100000"); // no tick of a run during the test
        const QList<int> first = window.values;
        for (int k = 0; k < presses; ++k)
            QTest::keyClick(&window, Qt::Key_O);
        QCOMPARE(window.values, first);

        for (int round = 0; round < 2; ++round) {
            if (by == "reset") {
                window.reset();
            } else {
                window.startSorting();
                if (round == 0) {
                    // The first start sorts the bars shown.
                    QCOMPARE(runState(window), QString("Sorting"));
                    QCOMPARE(window.values, first);
                    window.startSorting();
                }
                QCOMPARE(runState(window), QString("ReshufflingPending"));
            }
            finishShuffle(window);
            QVERIFY2(orderFault(window.values, order).isEmpty(),
                     qPrintable(orderFault(window.values, order)));
            QCOMPARE(runState(window), QString(by == "reset" ? "Fresh" : "Sorting"));
        }
    }

    // The first row is random whatever the order chosen.
    void firstRowRandom()
    {
        MainWindow window;
        window.shuffleOrder = ShuffleOrder::Sorted;
        showWithBars(window, 1500);
        QVERIFY2(orderFault(window.values, ShuffleOrder::Random).isEmpty(),
                 qPrintable(orderFault(window.values, ShuffleOrder::Random)));
    }

    // The best and worst cases now reached from the program: the swaps and
    // ticks of whole runs on the rows the orders give.
    void runsOnOrders_data()
    {
        QTest::addColumn<QString>("algorithm");
        QTest::addColumn<int>("presses");
        QTest::addColumn<qint64>("swaps"); // -1: the start row's inversions
        QTest::addColumn<int>("ticks");    // -1: the start row's inversions and N; 0: not checked

        const int n = 100;
        QTest::newRow("quick, sorted") << "quick" << 3 << qint64(n * (n + 1) / 2 - 1) << 0;
        QTest::newRow("bubble, reversed") << "bubble" << 1 << qint64(n * (n - 1) / 2) << n * (n + 1) / 2;
        QTest::newRow("bubble, sorted") << "bubble" << 3 << qint64(0) << n * (n + 1) / 2;
        QTest::newRow("insertion, reversed") << "insertion" << 1 << qint64(n * (n - 1) / 2) << -1;
        QTest::newRow("insertion, nearly sorted") << "insertion" << 2 << qint64(-1) << -1;
        QTest::newRow("insertion, sorted") << "insertion" << 3 << qint64(0) << n;
    }

    void runsOnOrders()
    {
        QFETCH(QString, algorithm);
        QFETCH(int, presses);
        QFETCH(qint64, swaps);
        QFETCH(int, ticks);

        MainWindow window;
        showWithBars(window, 100);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (int k = 0; k < presses; ++k)
            QTest::keyClick(&window, Qt::Key_O);
        window.reset();
        finishShuffle(window);
        const qint64 startInversions = inversions(window.values);
        const int made = runToEnd(window, algorithmNamed(algorithm));
        QCOMPARE(window.values, ascending(100));
        QCOMPARE(window.swapCount, swaps < 0 ? startInversions : swaps);
        if (ticks != 0)
            QCOMPARE(made, ticks < 0 ? int(startInversions) + 100 : ticks);
    }
};

QTEST_MAIN(TestShuffleOrder)
#include "tst_shuffleorder.moc"
