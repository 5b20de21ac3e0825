// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BRIEFMESSAGE_H
#define BRIEFMESSAGE_H

#include <QLabel>
#include <QTimer>

// A few words shown for a few seconds at the top of a widget, for sighted
// users to see what a screen reader hears announced. The mouse goes through.
class BriefMessage : public QLabel
{
public:
    explicit BriefMessage(QWidget *over);

    static constexpr int shownMs = 3000;

    void showMessage(const QString &text);

private:
    QTimer hideTimer;
};

#endif // BRIEFMESSAGE_H
