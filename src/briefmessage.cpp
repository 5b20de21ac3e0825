// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "briefmessage.h"

// Builds a dark, rounded label that lets the mouse through and starts hidden. showMessage fits it
// to the text, centres it 20 pixels below the parent's top, and starts a single-shot timer that
// hides it after shownMs.
BriefMessage::BriefMessage(QWidget *over)
    : QLabel(over)
{
    setObjectName("briefMessage");
    setStyleSheet("QLabel { background-color: #1a1a1a; color: #eeeeee; border: 2px solid #666666;"
                  " border-radius: 5px; padding: 8px 16px; font-size: 16pt; }");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    hideTimer.setSingleShot(true);
    hideTimer.setInterval(shownMs);
    connect(&hideTimer, &QTimer::timeout, this, &QWidget::hide);
}

void BriefMessage::showMessage(const QString &text)
{
    setText(text);
    adjustSize();
    move((parentWidget()->width() - width()) / 2, 20);
    show();
    raise();
    // A start on a running timer restarts it, so a new message gets its own full shownMs.
    hideTimer.start();
}
