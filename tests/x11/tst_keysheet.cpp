// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keysheet.h"
#include "mainwindow.h"
#include "startup.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace {

// How much of `area` of the screenshot shows the sheet's grey, and how many
// of its pixels are as light as the sheet's text.
struct Shown
{
    double sheetShare = 0;
    int lightPixels = 0;
};

Shown shownIn(const QImage &shot, const QRect &area)
{
    Shown shown;
    int sheet = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            sheet += pixel == qRgb(0x1a, 0x1a, 0x1a) || pixel == qRgb(0xee, 0xee, 0xee);
            shown.lightPixels += qRed(pixel) > 0x90 && qGreen(pixel) > 0x90 && qBlue(pixel) > 0x90
                                 && pixel != qRgb(0xee, 0xee, 0xee);
        }
    }
    shown.sheetShare = double(sheet) / double(area.width() * area.height());
    return shown;
}

} // namespace

// The sheet of keys in the real window, full screen, on the screen the test
// runs on (tests/run-x11.sh; CMake runs it on the smallest and the largest
// screen the program is made for, and at scale 2): the sheet lies inside
// the window, every line inside the sheet, in Renogare, and what the X
// server shows has the text of every line on the sheet's grey.
class TestKeySheet : public QObject
{
    Q_OBJECT

private slots:
    void everyLineShown();
};

void TestKeySheet::everyLineShown()
{
    MainWindow window;
    showMainWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.isFullScreen());
    QTRY_COMPARE(window.size(), window.screen()->size());
    QVERIFY(QTest::qWaitForWindowActive(&window, 20000));
    qInfo() << "screen" << window.screen()->size() << "scale" << window.devicePixelRatio();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QVERIFY(window.keySheet->isVisible());
    const QWidget *panel = window.keySheet->findChild<QWidget *>("keySheetPanel");
    const QRect sheet(panel->mapTo(&window, QPoint(0, 0)), panel->size());
    QVERIFY(window.rect().contains(sheet));

    const QList<QWidget *> lines = window.keySheet->findChildren<QWidget *>("keyLine");
    QCOMPARE(lines.size(), window.keySheet->lines().size());
    QList<QRect> places;
    for (const QWidget *line : lines) {
        const QRect place(line->mapTo(&window, QPoint(0, 0)), line->size());
        QVERIFY2(sheet.contains(place), qPrintable(line->accessibleName()));
        QVERIFY2(places.isEmpty() || places.last().bottom() < place.top(),
                 qPrintable(line->accessibleName()));
        QVERIFY(line->sizeHint().width() <= place.width());
        QCOMPARE(line->fontInfo().family(), QString("Renogare"));
        QVERIFY(line->fontInfo().pixelSize() >= 12);
        places.append(place);
    }

    // Each line shows text on the sheet, once the X server has it all.
    const qreal scale = window.devicePixelRatio();
    QString missing = "no screenshot";
    const auto everyLineOnScreen = [&] {
        const QImage shot =
            window.screen()
                ->grabWindow(window.winId(), sheet.x(), sheet.y(), sheet.width(), sheet.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        for (int k = 0; k < places.size(); ++k) {
            const QRect area((places[k].topLeft() - sheet.topLeft()) * scale, places[k].size() * scale);
            const Shown shown = shownIn(shot, area);
            if (shown.sheetShare < 0.5 || shown.lightPixels < 20) {
                missing = QString("%1: %2 of the sheet, %3 light pixels")
                              .arg(lines[k]->accessibleName())
                              .arg(shown.sheetShare)
                              .arg(shown.lightPixels);
                return false;
            }
        }
        return true;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(everyLineOnScreen(), qPrintable(missing), 20000);
}

QTEST_MAIN(TestKeySheet)
#include "tst_keysheet.moc"
