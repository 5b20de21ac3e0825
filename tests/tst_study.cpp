// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barmarks.h"
#include "sorthelpers.h"
#include "studyview.h"
#include "ui_mainwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// A window showing `start`, a run of `algorithm` started on it and paused
// at once, before its first step: its steps are taken with the arrows.
void pausedAtStart(MainWindow &window, const QString &algorithm, const QList<int> &start)
{
    showWithBars(window, float(start.size()));
    arrange(window, start);
    window.ui->sortingMethodsComboBox->setCurrentIndex(int(comboOrder.indexOf(algorithm)));
    window.ui->delayLineEdit->setText("100000");
    window.startSorting();
    window.pauseControl->togglePause();
}

QList<int> markedSlots(const MainWindow &window)
{
    QList<int> marked;
    for (int k = 0; k < window.values.size(); ++k)
        if (window.barMarks->contains(k))
            marked.append(k);
    return marked;
}

} // namespace

class TestStudy : public QObject
{
    Q_OBJECT

private slots:
    // After `steps` steps with the Right arrow and `back` with the Left
    // one, on 5 1 4 2 3: the bars marked white, and what a listener is
    // told of the last arrow.
    void stepsMarkedAndTold_data()
    {
        QTest::addColumn<QString>("algorithm");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("back");
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<QString>("told");

        const auto add = [](const char *algorithm, int steps, int back, const QList<int> &marked,
                            const char *told) {
            QTest::addRow("%s, %d on, %d back", algorithm, steps, back)
                << QString(algorithm) << steps << back << marked << QString(told);
        };
        add("bubble", 1, 0, {0, 1}, "Compare 5, position 1, et 1, position 2 : échange");
        add("bubble", 2, 0, {1, 2}, "Compare 5, position 2, et 4, position 3 : échange");
        add("bubble", 2, 1, {0, 1}, "Annulé : compare 5, position 2, et 4, position 3 : échange");
        add("exchange", 2, 0, {0, 2}, "Compare 4, position 3, et 1, position 1 : pas d'échange");
        add("selection", 2, 0, {1, 2, 3, 4},
            "Parcourt les positions 2 à 5 : échange 2, position 4, et 5, position 2");
        add("insertion", 2, 0, {}, "Élément en place, position 1");
        add("insertion", 3, 0, {1, 2}, "Compare 4, position 3, et 5, position 2 : échange");
        add("shell", 2, 0, {}, "Élément en place, position 1");
        add("shell", 3, 0, {1, 3}, "Compare 1, position 2, et 2, position 4 : pas d'échange");
        add("heap", 1, 0, {}, "Tamisage depuis la position 2");
        add("heap", 2, 0, {1, 3}, "Compare 2, position 4, et 1, position 2 : pas d'échange");
        add("heap", 4, 0, {1, 4}, "Échange 1, position 2, et 3, position 5");
        add("heap", 4, 1, {3, 4}, "Annulé : échange 1, position 2, et 3, position 5");
        add("quick", 1, 0, {}, "Plage des positions 1 à 5");
        add("quick", 3, 0, {0, 1, 4},
            "Compare 3, position 5, et 1, position 2 : échange 5, position 1, et 1, position 2");
        add("merge", 1, 0, {}, "Fusion des positions 1 à 2");
        add("merge", 2, 0, {0, 1}, "Compare 5, position 1, et 1, position 2 : échange");
        add("merge", 3, 0, {}, "5 déjà en position 2");
        add("stalin", 1, 0, {0}, "Compare 5, position 1, et 0 : gardé");
        add("stalin", 2, 0, {0}, "Compare 1, position 2, et 5, position 1 : 1 retiré");
        add("stalin", 2, 1, {0}, "Annulé : compare 1, position 2, et 5, position 1 : 1 retiré");
        add("radix", 1, 0, {}, "Collecte des chiffres 0");
        add("radix", 11, 0, {0, 1}, "Échange 1, position 2, et 5, position 1");
    }

    void stepsMarkedAndTold()
    {
        QFETCH(QString, algorithm);
        QFETCH(int, steps);
        QFETCH(int, back);
        QFETCH(QList<int>, marked);
        QFETCH(QString, told);

        MainWindow window;
        pausedAtStart(window, algorithm, row("5 1 4 2 3"));
        // Told whether the study view shows or not; marked only when it does.
        for (int k = 0; k < steps; ++k) {
            window.pauseControl->stepOnce();
            QVERIFY(window.barMarks->isEmpty());
        }
        QString heard = window.announcer.lastMessage();
        window.studyView->toggle();
        for (int k = 0; k < back; ++k) {
            window.pauseControl->stepBack();
            heard = window.announcer.lastMessage();
        }
        QCOMPARE(heard, told);
        QCOMPARE(markedSlots(window), marked);
        window.studyView->toggle();
        QVERIFY(window.barMarks->isEmpty());
    }

    // The marked bars are painted white, also once a rebuild to fewer bars,
    // painted while the old row and the new one stood together, has left a
    // row in order again.
    void marksPainted()
    {
        MainWindow window;
        showWithBars(window, 40);
        window.ui->itemNumberLineEdit->setText("3");
        window.reset();
        window.sortTimer->stop();
        while (window.shuffling) {
            window.animateRandomization();
            if (window.leftIndex == 3 && window.innerIndex == 29)
                window.ui->sortGraphicView->viewport()->grab();
        }
        window.tone.stop();
        arrange(window, row("3 1 2"));
        window.ui->sortingMethodsComboBox->setCurrentIndex(int(comboOrder.indexOf("bubble")));
        window.ui->delayLineEdit->setText("100000");
        window.startSorting();
        window.pauseControl->togglePause();
        window.studyView->toggle();
        window.pauseControl->stepOnce();
        const QImage shot = window.ui->sortGraphicView->viewport()->grab().toImage();
        const QTransform toView = window.ui->sortGraphicView->viewportTransform();
        for (int slot = 0; slot < 3; ++slot) {
            const QRectF bar = toView.mapRect(window.items[slot]->rect());
            const QRgb pixel = shot.pixel(int(bar.center().x()), int(bar.bottom()) - 1);
            QCOMPARE(pixel == BarMarks::colour, slot < 2);
        }
    }

    // With the study view shown, a step that compares and exchanges
    // nothing sets the tone from the first value its rule names; hidden,
    // such a step leaves the tone alone. A step back gives the pitch back.
    void toneFollowsComparisons_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }

    void toneFollowsComparisons()
    {
        QFETCH(bool, shown);
        MainWindow window;
        pausedAtStart(window, "bubble", row("1 2 3 4"));
        if (shown)
            window.studyView->toggle();
        const float untouched = 0.125f;
        window.tone.setPitch(untouched);
        for (int j = 0; j < 3; ++j) {
            window.pauseControl->stepOnce();
            QCOMPARE(window.tone.getPitch(), shown ? pitchFor(window, j + 1) : untouched);
        }
        window.pauseControl->stepBack();
        QCOMPARE(window.tone.getPitch(), shown ? pitchFor(window, 2) : untouched);
    }

    // C shows the study view and hides it, told to a screen reader; in a
    // number field it types instead.
    void cKey()
    {
        MainWindow window;
        showWithBars(window, 12);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(!window.studyView->comparisonCounter());
        QTest::keyClick(&window, Qt::Key_C);
        QVERIFY(window.studyView->isOn());
        QCOMPARE(window.announcer.lastMessage(), QString("Comparaisons affichées"));
        QLabel *counter = window.findChild<QLabel *>("comparisonNumberLabel");
        QCOMPARE(counter, window.studyView->comparisonCounter());
        QCOMPARE(counter->parentWidget(), window.ui->topFrame);
        QVERIFY(counter->isVisible());
        QTest::keyClick(&window, Qt::Key_C);
        QVERIFY(!window.studyView->isOn());
        QCOMPARE(window.announcer.lastMessage(), QString("Comparaisons masquées"));
        QVERIFY(!counter->isVisible());

        window.ui->delayLineEdit->setFocus();
        QTest::keyClick(window.ui->delayLineEdit, Qt::Key_C);
        QVERIFY(!window.studyView->isOn());
    }

    // The second counter reads well on every screen: in the top bar,
    // clear of every other control, its text whole; hidden again, the
    // counter of exchanges is back as it was.
    void counterPlaced_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("beside"); // or one above the other
        QTest::newRow("1366 x 768") << QSize(1366, 768) << false;
        QTest::newRow("1600 x 900") << QSize(1600, 900) << false;
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << true;
        QTest::newRow("2560 x 1440") << QSize(2560, 1440) << true;
        QTest::newRow("3840 x 2160") << QSize(3840, 2160) << true;
    }

    void counterPlaced()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, beside);
        MainWindow window;
        showWithBars(window, 12, screen);
        QLabel *exchanges = window.ui->stepNumberLabel;
        const QRect resting = exchanges->geometry();
        const QFont restingFont = exchanges->font();
        window.studyView->toggle();
        QLabel *comparisons = window.studyView->comparisonCounter();
        comparisons->setText("Nombre de comparaisons : \n5000050000");

        QVERIFY(window.ui->topFrame->rect().contains(comparisons->geometry()));
        QCOMPARE(comparisons->geometry().top() == exchanges->geometry().top(), beside);
        for (QWidget *other : window.ui->topFrame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other == comparisons || other == exchanges)
                continue;
            QVERIFY2(!other->geometry().intersects(comparisons->geometry()), qPrintable(other->objectName()));
            if (!beside)
                QVERIFY2(!other->geometry().intersects(exchanges->geometry()),
                         qPrintable(other->objectName()));
        }
        QVERIFY(!exchanges->geometry().intersects(comparisons->geometry()));
        for (QLabel *counter : {exchanges, comparisons}) {
            const QSize text = counter->fontMetrics().size(0, counter->text());
            QVERIFY2(text.width() <= counter->width() && text.height() <= counter->height(),
                     qPrintable(counter->objectName()));
        }

        window.studyView->toggle();
        QCOMPARE(exchanges->geometry(), resting);
        QCOMPARE(exchanges->font(), restingFont);
    }

    // During a run both counters count, at most once a frame; a pause and
    // the end of the run show the exact values, and the end is spoken with
    // both. Hidden, the counter of exchanges shows "..." during the run.
    void countersDuringRun()
    {
        MainWindow window;
        showWithBars(window, 30);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        arrange(window, seededShuffle(30));
        window.ui->sortingMethodsComboBox->setCurrentIndex(int(comboOrder.indexOf("bubble")));
        window.ui->delayLineEdit->setText("5");
        window.studyView->toggle();
        QLabel *comparisons = window.studyView->comparisonCounter();
        window.startSorting();
        QVERIFY(runUntil([&] { return window.stepLog.comparisons() >= 20; }, 10000));
        QVERIFY(runUntil(
            [&] {
                return comparisons->text() != "Nombre de comparaisons : \n0"
                       && window.ui->stepNumberLabel->text() != "Nombre d'échanges : \n...";
            },
            10000));

        window.pauseControl->togglePause();
        QCOMPARE(window.ui->stepNumberLabel->text(),
                 QString("Nombre d'échanges : \n%1").arg(window.swapCount));
        QCOMPARE(comparisons->text(),
                 QString("Nombre de comparaisons : \n%1").arg(window.stepLog.comparisons()));
        window.studyView->toggle();
        window.pauseControl->togglePause();
        QCOMPARE(window.ui->stepNumberLabel->text(), QString("Nombre d'échanges : \n..."));
        window.studyView->toggle();

        QVERIFY(runUntil([&] { return window.finishTimer->isActive(); }, 20000));
        QCOMPARE(window.stepLog.comparisons(), 30 * 29 / 2);
        QCOMPARE(comparisons->text(), QString("Nombre de comparaisons : \n435"));
        QCOMPARE(window.announcer.lastMessage(),
                 QString("Nombre d'échanges : %1, comparaisons : 435").arg(window.swapCount));
        QVERIFY(window.barMarks->isEmpty());
    }

    // Selection sort compares every value of the tail in each step:
    // N(N+1)/2 - 1 comparisons, the whole tail marked.
    void selectionMarksItsScan()
    {
        MainWindow window;
        pausedAtStart(window, "selection", seededShuffle(1500));
        window.studyView->toggle();
        window.pauseControl->stepOnce();
        QCOMPARE(markedSlots(window).size(), 1500);
        window.pauseControl->stepOnce();
        QCOMPARE(markedSlots(window).size(), 1499);
        while (!window.finishTimer->isActive())
            window.runStep();
        QCOMPARE(window.stepLog.comparisons(), 1500 * 1501 / 2 - 1);
    }
};

QTEST_MAIN(TestStudy)
#include "tst_study.moc"
