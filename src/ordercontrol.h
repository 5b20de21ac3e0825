// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef ORDERCONTROL_H
#define ORDERCONTROL_H

#include "shuffleorder.h"

#include <QObject>

class Announcer;
class BriefMessage;
class QWidget;

// O chooses the order of the next reshuffles, in turn "aléatoire",
// "inversé", "presque trié" and "trié", then "aléatoire" again. The bars
// shown stay as they are until the next reshuffle. The choice is spoken to
// screen readers and shown for a while over the bars. In a number field, O
// types as usual.
class OrderControl : public QObject
{
public:
    OrderControl(QWidget *window, ShuffleOrder &order, Announcer &announcer, BriefMessage *message);

    void chooseNext();

private:
    ShuffleOrder &order;
    Announcer &announcer;
    BriefMessage *message;
};

#endif // ORDERCONTROL_H
