// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ordercontrol.h"
#include "announcer.h"
#include "briefmessage.h"

#include <QShortcut>

#include <array>
#include <utility>

namespace {

// The orders in the turn O takes them, with their names.
const std::array<std::pair<ShuffleOrder, const char *>, 4> orders = {
    {{ShuffleOrder::Random, "aléatoire"},
     {ShuffleOrder::Reversed, "inversé"},
     {ShuffleOrder::NearlySorted, "presque trié"},
     {ShuffleOrder::Sorted, "trié"}}};

} // namespace

// The window as parent deletes this control with it.
OrderControl::OrderControl(QWidget *window, ShuffleOrder &order, Announcer &announcer, BriefMessage *message)
    : QObject(window)
    , order(order)
    , announcer(announcer)
    , message(message)
{
    auto *orderKey = new QShortcut(QKeySequence(Qt::Key_O), window);
    connect(orderKey, &QShortcut::activated, this, &OrderControl::chooseNext);
}

void OrderControl::chooseNext()
{
    std::size_t k = 0;
    // The search has no bound, so the current order must be one of the four listed.
    while (orders[k].first != order)
        ++k;
    // The index wraps around: from the fourth entry, (3 + 1) % 4 gives 0, the first one.
    const auto &[next, name] = orders[(k + 1) % orders.size()];
    order = next;
    // fromUtf8 keeps the accented letters of the names.
    const QString text = QString("Ordre : %1").arg(QString::fromUtf8(name));
    announcer.announce(text);
    message->showMessage(text);
}
