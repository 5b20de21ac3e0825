// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef STEPNARRATION_H
#define STEPNARRATION_H

#include "steplog.h"

#include <QString>

// What a step did, in a few French words for a listener, with the values
// and their positions counted from 1: "Compare 345, position 12, et 120,
// position 13 : échange".
QString narrateStep(const StepLog::Step &step);

#endif // STEPNARRATION_H
