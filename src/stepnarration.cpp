// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stepnarration.h"

#include <QStringList>

namespace {

// "345, position 12", or the bare value where no bar holds it.
QString bar(int value, int slot)
{
    // Slots are counted from 0 here, so slot 11 is told as position 12; any negative slot leaves
    // the value alone, without a position.
    return slot >= 0 ? QString("%1, position %2").arg(value).arg(slot + 1) : QString::number(value);
}

QString exchange(const StepLog::Exchange &e)
{
    // A slot exchanged with itself is told once, naming only its one value.
    if (e.i == e.j)
        return QString("échange %1 avec lui-même").arg(bar(e.valueI, e.i));
    return QString("échange %1, et %2").arg(bar(e.valueI, e.i), bar(e.valueJ, e.j));
}

// Each note reads its own meaning into noteA and noteB: slot numbers are shown plus one, while a
// pass, gap, width or digit count is shown as it stands.
QString noteText(const StepLog::Step &step)
{
    const int a = step.noteA;
    const int b = step.noteB;
    switch (step.note) {
    case StepLog::PassEnd:
        return QString("fin de la passe %1").arg(a);
    case StepLog::RowEnd:
        return QString("position %1 remplie").arg(a + 1);
    case StepLog::ElementPlaced:
        return QString("élément en place, position %1").arg(a + 1);
    case StepLog::NewGap:
        return QString("nouvel écart : %1").arg(a);
    case StepLog::SiftFrom:
        return QString("tamisage depuis la position %1").arg(a + 1);
    case StepLog::NoChild:
        return "pas d'enfant à comparer";
    case StepLog::SiftDone:
        return QString("tamisage fini, position %1").arg(a + 1);
    case StepLog::NewRange:
        return QString("plage des positions %1 à %2").arg(a + 1).arg(b + 1);
    case StepLog::RangeDone:
        // A negative noteA means the range closed with no pivot to name.
        return a >= 0 ? QString("pivot en place, position %1").arg(a + 1) : QString("plage finie");
    case StepLog::MergeSetUp:
        return QString("fusion des positions %1 à %2").arg(a + 1).arg(b + 1);
    case StepLog::MergeDone:
        return "fusion finie";
    case StepLog::NewWidth:
        return QString("passe suivante, largeur %1").arg(a);
    case StepLog::InPlace:
        // Here noteA is a value and noteB a slot, so only noteB is shifted by one.
        return QString("%1 déjà en position %2").arg(a).arg(b + 1);
    case StepLog::Gathered:
        return QString("collecte des chiffres %1").arg(a);
    case StepLog::NextPass:
        return QString("passe %1").arg(a);
    case StepLog::Kept:
        return "gardé";
    case StepLog::NoNote:
        break;
    }
    // NoNote gives an empty string; outcome only calls this when the note is not NoNote.
    return {};
}

// What came of the step: its exchanges, its removal, or its note.
QString outcome(const StepLog::Step &step)
{
    // A removal wins over any exchanges or note the step also holds.
    if (step.removedSlot >= 0)
        return QString("%1 retiré").arg(step.removedValue);
    // A single exchange of exactly the two compared slots, in either order, is told as a bare
    // "échange", since the comparison has already named both values.
    if (step.exchangeCount == 1 && step.compared()) {
        const StepLog::Exchange &e = step.exchanges[0];
        if ((e.i == step.slotA && e.j == step.slotB) || (e.i == step.slotB && e.j == step.slotA))
            return "échange";
    }
    // Several exchanges are told in their stored order, joined by ", puis ".
    QStringList exchanges;
    for (int k = 0; k < step.exchangeCount; ++k)
        exchanges.append(exchange(step.exchanges[size_t(k)]));
    if (!exchanges.isEmpty())
        return exchanges.join(", puis ");
    if (step.note != StepLog::NoNote)
        return noteText(step);
    // With no removal, exchange or note, the outcome depends only on whether two slots were
    // compared.
    return step.compared() ? QString("pas d'échange") : QString("rien à comparer");
}

} // namespace

QString narrateStep(const StepLog::Step &step)
{
    // A scan wins over a comparison; scanEnd is exclusive, so scanFirst 0 and scanEnd 5 read
    // "positions 1 à 5".
    if (step.scanEnd > step.scanFirst)
        return QString("Parcourt les positions %1 à %2 : %3")
            .arg(step.scanFirst + 1)
            .arg(step.scanEnd)
            .arg(outcome(step));
    if (step.compared())
        return QString("Compare %1, et %2 : %3")
            .arg(bar(step.valueA, step.slotA), bar(step.valueB, step.slotB), outcome(step));
    QString told = outcome(step);
    // The outcome begins the sentence here, so its first letter is raised.
    told[0] = told[0].toUpper();
    return told;
}
