// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessiblefields.h"
#include "accessibleform.h"
#include "keysheet.h"
#include "mutecontrol.h"
#include "testhelpers.h"
#include "ui_mainwindow.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

namespace {

// A window shown and active, so that its shortcuts work, with the focus on
// `control`, brought there with Tab.
void showWithFocus(MainWindow &window, QWidget *control)
{
    showWithBars(window, 12);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    control->setFocus(Qt::TabFocusReason);
    QVERIFY(control->hasFocus());
}

// Presses a key where the keyboard focus is, as the keyboard does.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

QString focusedLine(const MainWindow &window)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && window.keySheet->isAncestorOf(focus) ? focus->accessibleName() : QString();
}

} // namespace

// A control shows the keyboard focus only when Tab brought it there, and at
// rest keeps the form's own style sheet: a mouse user sees nothing new. A
// screen reader reads the fields whole, the chosen algorithm, and the
// messages.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void focusLook_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("shown");

        for (const char *control :
             {"velmoButton", "startSortingButton", "resetButton", "sortingMethodsComboBox"}) {
            QTest::addRow("%s, Tab", control) << control << int(Qt::TabFocusReason) << true;
            QTest::addRow("%s, Shift+Tab", control) << control << int(Qt::BacktabFocusReason) << true;
            QTest::addRow("%s, mouse", control) << control << int(Qt::MouseFocusReason) << false;
            QTest::addRow("%s, program", control) << control << int(Qt::OtherFocusReason) << false;
        }
    }

    void focusLook()
    {
        QFETCH(QString, control);
        QFETCH(int, reason);
        QFETCH(bool, shown);

        MainWindow window;
        auto *widget = window.findChild<QWidget *>(control);
        const QString resting = widget->styleSheet();
        showWithBars(window, 12);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(widget->focusPolicy(), Qt::TabFocus);

        window.ui->itemNumberLineEdit->setFocus(Qt::MouseFocusReason); // "Trier" has it at start
        widget->setFocus(Qt::FocusReason(reason));
        QVERIFY(widget->hasFocus());
        QCOMPARE(window.accessibleForm->showsKeyboardFocus(widget), shown);
        QVERIFY(widget->styleSheet().startsWith(resting));

        window.ui->itemNumberLineEdit->setFocus(Qt::MouseFocusReason);
        QVERIFY(!window.accessibleForm->showsKeyboardFocus(widget));
        QCOMPARE(widget->styleSheet(), resting);
    }

    // A field's text is one run of attributes, whatever the offset asked
    // about: a run of no length made Orca 43 drop the last character.
    void fieldTextIsOneRun_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("1500") << "1500";
        QTest::newRow("one character") << "1";
        QTest::newRow("fraction") << "12.5";
        QTest::newRow("empty") << "";
    }

    void fieldTextIsOneRun()
    {
        QFETCH(QString, text);

        MainWindow window;
        window.ui->delayLineEdit->setText(text);
        AccessibleLineEdit field(window.ui->delayLineEdit);
        const int length = int(text.size());
        QCOMPARE(field.characterCount(), length);
        QCOMPARE(field.text(0, length), text);
        for (int offset = 0; offset <= length; ++offset) {
            int start = -1;
            int end = -1;
            field.attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, length);
        }
        int lineStart = -1;
        int lineEnd = -1;
        QCOMPARE(field.textAtOffset(-2, QAccessible::LineBoundary, &lineStart, &lineEnd),
                 text); // at the caret
        QCOMPARE(field.text(QAccessible::Value), text);
        QCOMPARE(field.text(QAccessible::Name), QString("Délai en millisecondes :"));
        QVERIFY(field.state().editable && field.state().selectableText);
    }

    // The list of algorithms offers the chosen one as its text and name.
    void chosenAlgorithmIsItsText()
    {
        MainWindow window;
        QComboBox *methods = window.ui->sortingMethodsComboBox;
        AccessibleComboBox list(methods);
        for (int index = 0; index < methods->count(); ++index) {
            methods->setCurrentIndex(index);
            const QString name = window.algorithmNames[index];
            QCOMPARE(list.text(QAccessible::Name), name);
            QCOMPARE(list.text(0, list.characterCount()), name);
            int start = -1;
            int end = -1;
            list.attributes(0, &start, &end);
            QCOMPARE(end - start, name.size());
        }
        QCOMPARE(list.childCount(), 1);
        QCOMPARE(list.child(0)->object(), static_cast<QObject *>(methods->view()));
    }

    // Before Qt 6.8 the fields and the list are read through those
    // interfaces, and a message is a notice that appears in the status bar
    // with the message as its name; from 6.8 on, Qt's own and an
    // announcement.
    void readerOfTheTime()
    {
        MainWindow window;
        showWithBars(window, 12);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const bool before68 = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);
        QAccessibleInterface *count = QAccessible::queryAccessibleInterface(window.ui->itemNumberLineEdit);
        QAccessibleInterface *methods =
            QAccessible::queryAccessibleInterface(window.ui->sortingMethodsComboBox);
        QCOMPARE(dynamic_cast<AccessibleLineEdit *>(count) != nullptr, before68);
        QCOMPARE(dynamic_cast<AccessibleComboBox *>(methods) != nullptr, before68);

        for (const char *message : {"Pause", "Pause", "Reprise"}) {
            window.announcer.announce(message);
            const QList<QWidget *> notices =
                window.statusBar()->findChildren<QWidget *>("announcementNotice");
            QCOMPARE(notices.size(), before68 ? 1 : 0);
            if (!before68)
                continue;
            QVERIFY(notices[0]->isVisible());
            QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(notices[0]);
            QCOMPARE(notice->role(), QAccessible::Notification);
            QCOMPARE(notice->text(QAccessible::Name), QString(message));
        }
    }

    // Before Qt 6.8 a new algorithm chosen from the keyboard in the closed
    // list is announced; chosen otherwise, it is not.
    void choiceAnnounced()
    {
        MainWindow window;
        showWithBars(window, 12);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QComboBox *methods = window.ui->sortingMethodsComboBox;
        methods->setCurrentIndex(2);
        QVERIFY(window.announcer.lastMessage().isEmpty());
        methods->setFocus(Qt::TabFocusReason);
        QTest::keyClick(methods, Qt::Key_Down);
        QCOMPARE(methods->currentIndex(), 3);
        const bool before68 = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);
        QCOMPARE(window.announcer.lastMessage(), before68 ? QString("Heap Sort") : QString());
    }

    // F1 opens the sheet of keys from any control, its first line taking
    // the focus, and the whole sheet is spoken. F1 again, Escape or a
    // click beside the sheet closes it, and the focus goes back where it
    // was, with its look and its selected text.
    void keySheetOpensAndCloses_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("closing");
        for (const char *control : {"startSortingButton", "resetButton", "itemNumberLineEdit",
                                    "delayLineEdit", "sortingMethodsComboBox", "velmoButton"}) {
            for (const char *closing : {"F1", "Escape", "click beside"})
                QTest::addRow("%s, %s", control, closing) << control << closing;
        }
    }

    void keySheetOpensAndCloses()
    {
        QFETCH(QString, control);
        QFETCH(QString, closing);

        MainWindow window;
        auto *widget = window.findChild<QWidget *>(control);
        showWithFocus(window, widget);
        const bool look = window.accessibleForm->showsKeyboardFocus(widget);
        auto *field = qobject_cast<QLineEdit *>(widget);
        const QString selected = field ? field->selectedText() : QString();

        press(Qt::Key_F1);
        QVERIFY(window.keySheet->isVisible());
        QCOMPARE(window.keySheet->geometry(), window.rect());
        QCOMPARE(focusedLine(window), QString("Lancer et arrêter"));
        const QString spoken = window.announcer.lastMessage();
        QVERIFY2(spoken.startsWith("Touches du clavier. F1 ou Échap pour fermer. Lancer et arrêter. "),
                 qPrintable(spoken));
        const QStringList lines = window.keySheet->lines();
        QVERIFY(spoken.endsWith(lines.join(". ")));

        if (closing == "F1")
            press(Qt::Key_F1);
        else if (closing == "Escape")
            press(Qt::Key_Escape);
        else
            QTest::mouseClick(window.keySheet, Qt::LeftButton, {}, QPoint(2, window.height() - 2));
        QVERIFY(!window.keySheet->isVisible());
        QCOMPARE(QApplication::focusWidget(), widget);
        QCOMPARE(window.accessibleForm->showsKeyboardFocus(widget), look);
        if (field)
            QCOMPARE(field->selectedText(), selected);
        QCOMPARE(runState(window), QString("Fresh"));
    }

    // While the sheet is open, no key acts on the program behind it: a
    // run goes on, or stays paused, as it was.
    void keySheetKeepsKeys_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");

        const std::pair<const char *, int> keys[] = {{"P", Qt::Key_P},         {"Return", Qt::Key_Return},
                                                     {"Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space},
                                                     {"+", Qt::Key_Plus},      {"-", Qt::Key_Minus},
                                                     {"M", Qt::Key_M},         {"O", Qt::Key_O},
                                                     {"Right", Qt::Key_Right}, {"Left", Qt::Key_Left},
                                                     {"Tab", Qt::Key_Tab},     {"Backtab", Qt::Key_Backtab},
                                                     {"C", Qt::Key_C},         {"I", Qt::Key_I}};
        for (const char *state : {"Sorting", "Paused"}) {
            for (const auto &[name, key] : keys)
                QTest::addRow("%s, %s", state, name) << state << key << int(Qt::NoModifier);
            QTest::addRow("%s, Shift+Right", state) << state << int(Qt::Key_Right) << int(Qt::ShiftModifier);
            QTest::addRow("%s, Shift+Left", state) << state << int(Qt::Key_Left) << int(Qt::ShiftModifier);
        }
    }

    void keySheetKeepsKeys()
    {
        QFETCH(QString, state);
        QFETCH(int, key);
        QFETCH(int, modifiers);

        MainWindow window;
        showWithFocus(window, window.ui->startSortingButton);
        window.ui->delayLineEdit->setText("300000");
        window.startSorting();
        if (state == "Paused")
            window.pauseControl->togglePause();
        QCOMPARE(runState(window), state);
        const QList<int> values = window.values;
        press(Qt::Key_F1);
        QVERIFY(window.keySheet->isVisible());
        press(Qt::Key_Down);
        const QString line = focusedLine(window);
        const QString spoken = window.announcer.lastMessage();

        press(key, Qt::KeyboardModifiers(modifiers));
        QVERIFY(window.keySheet->isVisible());
        QCOMPARE(focusedLine(window), line);
        QCOMPARE(runState(window), state);
        QCOMPARE(window.values, values);
        QCOMPARE(window.ui->delayLineEdit->text(), QString("300000"));
        QVERIFY(!window.muteControl->isMuted());
        QCOMPARE(window.shuffleOrder, ShuffleOrder::Random);
        QCOMPARE(window.announcer.lastMessage(), spoken);
    }

    // Up and Down go line by line, Home and End to the first and the last
    // line, Page Up and Page Down from a group's title to the next; none
    // goes past the ends.
    void keySheetLines_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("line");

        const QString first = "Lancer et arrêter";
        const QString last = "Mode de Tri : l'algorithme, choisi avec les flèches";
        QTest::newRow("none") << "" << first;
        QTest::newRow("Down") << "Down"
                              << "Entrée, Trier : trie les barres avec l'algorithme choisi";
        QTest::newRow("Down, Down") << "Down Down"
                                    << "Réinitialiser : arrête tout et mélange les barres";
        QTest::newRow("Down, Up") << "Down Up" << first;
        QTest::newRow("Up at the first line") << "Up" << first;
        QTest::newRow("End") << "End" << last;
        QTest::newRow("Down at the last line") << "End Down" << last;
        QTest::newRow("Home") << "End Home" << first;
        QTest::newRow("Page Down") << "PageDown"
                                   << "Pas à pas";
        QTest::newRow("Page Down twice") << "PageDown PageDown"
                                         << "Vitesse et son";
        QTest::newRow("Page Down from a group's last line") << "Down Down Down Down PageDown"
                                                            << "Pas à pas";
        QTest::newRow("Page Up from a group's line") << "Down Down PageUp" << first;
        QTest::newRow("Page Up from a title") << "PageDown PageDown PageUp"
                                              << "Pas à pas";
        QTest::newRow("Page Up at the first line") << "PageUp" << first;
        QTest::newRow("Page Up from the end") << "End PageUp"
                                              << "Formulaire";
        QTest::newRow("Page Down past the last title") << "End PageDown" << last;
        QTest::newRow("Page Down to the last title") << "PageDown PageDown PageDown PageDown"
                                                     << "Formulaire";
    }

    void keySheetLines()
    {
        QFETCH(QString, keys);
        QFETCH(QString, line);

        const QHash<QString, int> named = {{"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},
                                           {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
                                           {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown}};
        MainWindow window;
        showWithFocus(window, window.ui->startSortingButton);
        press(Qt::Key_F1);
        for (const QString &key : keys.split(' ', Qt::SkipEmptyParts))
            press(named.value(key));
        QCOMPARE(focusedLine(window), line);
    }

    // Every key of the program is on the sheet, in its group, and every
    // line is a list item of the list named as the sheet, for screen
    // readers.
    void keySheetListsEveryKey_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("keys");

        const std::pair<const char *, QStringList> groups[] = {
            {"Lancer et arrêter", {"Entrée, Trier", "Réinitialiser", "P", "Échap"}},
            {"Pas à pas", {"Flèche droite, flèche gauche", "Maj+Flèche droite, Maj+Flèche gauche"}},
            {"Vitesse et son", {"+", "-", "M", "C"}},
            {"Lecture",
             {"I", "Dans Barres : flèche gauche, droite", "Dans Barres : Début, Fin",
              "Dans Barres : Page précédente, suivante", "F1"}},
            {"Formulaire",
             {"Tab, Maj+Tab", "Entrée, Espace", "O", "Nombre d'éléments", "Délai en millisecondes",
              "Mode de Tri"}}};
        for (const auto &[group, keys] : groups) {
            for (const QString &key : keys)
                QTest::addRow("%s: %s", group, qPrintable(key)) << group << key;
        }
    }

    void keySheetListsEveryKey()
    {
        QFETCH(QString, group);
        QFETCH(QString, keys);

        MainWindow window;
        const QStringList lines = window.keySheet->lines();
        const QStringList titles = {"Lancer et arrêter", "Pas à pas", "Vitesse et son", "Lecture",
                                    "Formulaire"};
        QStringList inGroup;
        QString current;
        for (const QString &line : lines) {
            if (titles.contains(line))
                current = line;
            else if (current == group)
                inGroup.append(line);
        }
        const auto listed = [&](const QString &line) { return line.startsWith(keys + " : "); };
        QVERIFY2(std::any_of(inGroup.begin(), inGroup.end(), listed), qPrintable(inGroup.join(" | ")));

        showWithFocus(window, window.ui->startSortingButton);
        press(Qt::Key_F1);
        QAccessibleInterface *line = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        QCOMPARE(line->role(), QAccessible::ListItem);
        QCOMPARE(line->parent()->role(), QAccessible::List);
        QCOMPARE(line->parent()->text(QAccessible::Name), QString("Touches du clavier"));
        QCOMPARE(line->parent()->childCount(), lines.size());
        QVERIFY(line->state().focused);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
