// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bargroups.h"

#include <QGraphicsItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>

#include <algorithm>

// Paints nothing: it only holds bars, or groups.
class BarGroup : public QGraphicsItem
{
public:
    BarGroup() { setFlag(ItemHasNoContents); }
    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

    // Counted here: asking the item for its children sorts them first.
    int children = 0;
};

BarGroups::BarGroups(QGraphicsScene *scene)
    : scene(scene)
{}

void BarGroups::add(QGraphicsRectItem *bar)
{
    if (open.empty() || !open.back()) {
        open.assign(1, new BarGroup);
        scene->addItem(open.back());
    }
    // The lowest level whose last group has room; a full root gets a new
    // root above it.
    size_t level = 0;
    while (level < open.size() && (!open[level] || open[level]->children >= fanOut))
        ++level;
    if (level == open.size()) {
        auto *root = new BarGroup;
        scene->addItem(root);
        open.back()->setParentItem(root);
        root->children = 1;
        open.push_back(root);
    }
    // Fresh groups below it, each after everything made before: groups and
    // bars alike stack in the order they were made.
    for (; level > 0; --level) {
        auto *group = new BarGroup;
        group->setParentItem(open[level]);
        open[level]->children += 1;
        open[level - 1] = group;
    }
    bar->setParentItem(open[0]);
    open[0]->children += 1;
    // The scene grows its rectangle by the bar's bounding rectangle.
    extent |= bar->boundingRect();
}

void BarGroups::insert(QGraphicsRectItem *bar, QGraphicsRectItem *next)
{
    if (!next) {
        add(bar);
        return;
    }
    auto *group = static_cast<BarGroup *>(next->parentItem());
    bar->setParentItem(group);
    bar->stackBefore(next);
    group->children += 1;
}

void BarGroups::growSceneRect()
{
    if (extent != shown) {
        shown = extent;
        scene->setSceneRect(extent);
    }
}

void BarGroups::remove(QGraphicsRectItem *bar)
{
    auto *group = static_cast<BarGroup *>(bar->parentItem());
    scene->removeItem(bar);
    delete bar;
    while (group && --group->children == 0) {
        auto *parent = static_cast<BarGroup *>(group->parentItem());
        std::replace(open.begin(), open.end(), group, static_cast<BarGroup *>(nullptr));
        scene->removeItem(group);
        delete group;
        group = parent;
    }
}
