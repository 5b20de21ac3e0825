// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shortsound.h"

#include <utility>

ShortSound::ShortSound(QObject *parent, std::function<void()> play, std::function<void()> stopUnlessWanted)
    : QObject(parent)
    , play(std::move(play))
{
    timer.setSingleShot(true);
    timer.setInterval(soundMs);
    // When the single-shot timer runs out, stopUnlessWanted is called; isSounding() stays true
    // only while the timer runs.
    connect(&timer, &QTimer::timeout, this, std::move(stopUnlessWanted));
}

void ShortSound::start()
{
    play();
    // Starting an active QTimer restarts it, so each new start() gives the tone a full soundMs
    // again.
    timer.start();
}
