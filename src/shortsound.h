// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef SHORTSOUND_H
#define SHORTSOUND_H

#include <QObject>
#include <QTimer>

#include <functional>

// The tone heard for a moment, for a step taken by hand or a bar read: it
// plays at once and stops after soundMs, unless a run or the end sweep has
// the tone play by then.
class ShortSound : public QObject
{
public:
    ShortSound(QObject *parent, std::function<void()> play, std::function<void()> stopUnlessWanted);

    static constexpr int soundMs = 150;

    void start();
    bool isSounding() const { return timer.isActive(); }

private:
    std::function<void()> play;
    QTimer timer;
};

#endif // SHORTSOUND_H
