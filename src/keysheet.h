// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef KEYSHEET_H
#define KEYSHEET_H

#include <QList>
#include <QPointer>
#include <QWidget>

class Announcer;
class KeyLine;
class QFrame;
class QLabel;

// F1 shows every key of the program, grouped, on a sheet over the window;
// F1 again or Escape closes it. A screen reader reads the sheet whole as it
// opens, then line by line with the arrows; Page Up and Page Down go from
// group to group. While the sheet is open it keeps the keyboard and the
// mouse to itself, so that nothing acts on the program behind it, and when
// it closes the focus goes back where it was.
//
// Each line is a widget that takes the focus. A list view of Qt 6.4 takes
// the focus itself, not its current line, and Orca 43 reads no line of it
// then, and logs an error.
class KeySheet : public QWidget
{
public:
    KeySheet(QWidget *window, Announcer &announcer);

    void toggle();
    void openSheet();
    void closeSheet();

    // Each line as it is read: a group's title, or keys and what they do.
    QStringList lines() const;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Lays the sheet out in the largest type with which it fits the window.
    void fitWindow();
    void focusLine(int index);

    Announcer &announcer;
    QFrame *panel;
    QLabel *title;
    QLabel *hint;
    QWidget *list;
    QList<KeyLine *> keyLines;
    QPointer<QWidget> focusBefore;
};

#endif // KEYSHEET_H
