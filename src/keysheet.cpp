// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keysheet.h"
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// One group of the sheet: its title becomes a title line, and each pair becomes a line of its own.
struct KeyGroup
{
    QString title;
    QList<std::pair<QString, QString>> keys; // the keys, what they do
};

// Every key of the program, as the sheet lists them. A new key goes here.
const QList<KeyGroup> &keyGroups()
{
    // Built once, on the first call; the constructor makes the lines from it and fitWindow
    // measures the keys from it, so both see the same keys.
    static const QList<KeyGroup> groups = {
        {"Lancer et arrêter",
         {{"Entrée, Trier", "trie les barres avec l'algorithme choisi"},
          {"Réinitialiser", "arrête tout et mélange les barres"},
          {"P", "met le tri en pause, puis le reprend"},
          {"Échap", "quitte Ordavex ; ici, ferme cette liste"}}},
        {"Pas à pas",
         {{"Flèche droite, flèche gauche", "en pause, un pas en avant, un pas en arrière"},
          {"Maj+Flèche droite, Maj+Flèche gauche", "de même, où que soit le focus"}}},
        {"Vitesse et son",
         {{"+", "tri plus rapide"},
          {"-", "tri plus lent"},
          {"M", "coupe le son, puis le rétablit"},
          {"C", "vue d'étude : compte les comparaisons, montre en blanc les barres comparées"}}},
        {"Lecture",
         {{"I", "dit où en est le tri : algorithme, état, barres, échanges, comparaisons, délai"},
          {"Dans Barres : flèche gauche, droite",
           "barre précédente, suivante, dite avec sa valeur et sa place"},
          {"Dans Barres : Début, Fin", "première barre, dernière barre"},
          {"Dans Barres : Page précédente, suivante", "un dixième de la rangée en arrière, en avant"},
          {"F1", "montre ou ferme cette liste"}}},
        {"Formulaire",
         {{"Tab, Maj+Tab", "commande suivante, précédente ; Barres vient après Mode de Tri"},
          {"Entrée, Espace", "sur un bouton, l'actionne"},
          {"O", "ordre du prochain mélange : aléatoire, inversé, presque trié, trié"},
          {"Nombre d'éléments", "le nombre de barres, lu au prochain mélange"},
          {"Délai en millisecondes", "le temps entre deux pas"},
          {"Mode de Tri", "l'algorithme, choisi avec les flèches"}}},
    };
    return groups;
}

// Also the panel's inner margin, halved above the title.
constexpr int outerMargin = 20;   // between the window's edge and the sheet
// fitWindow tries each size from largestPixels down to smallestPixels, and stops at the first one
// that fits.
constexpr int largestPixels = 22; // about the type of the top bar's labels
constexpr int smallestPixels = 10;

// The sheet's widgets as a screen reader should see them: a list of lines.
QAccessibleInterface *sheetFactory(const QString &className, QObject *object)
{
    // KeyLine has no Q_OBJECT, so its class name is "QWidget" and the object name tells the list
    // and its lines apart. Any other widget gets nullptr, which leaves it to Qt's own interfaces.
    if (className != QLatin1String("QWidget"))
        return nullptr;
    if (object->objectName() == QLatin1String("keyList"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::List);
    if (object->objectName() == QLatin1String("keyLine"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::ListItem);
    return nullptr;
}

} // namespace

// A line of the sheet: keys in a column of their own, then what they do; a
// group's title in bold, a little apart from the group above. The line with
// the focus looks like a control under the mouse.
class KeyLine : public QWidget
{
public:
    // A line with empty keys is a group's title. spaced adds half a text height above the line.
    KeyLine(const QString &keys, const QString &action, bool spaced, QWidget *parent)
        : QWidget(parent)
        , keys(keys)
        , action(action)
        , spaced(spaced)
    {
        setObjectName("keyLine");
        // These names are what lines() returns, and what the sheet announces as it opens.
        setAccessibleName(isTitle() ? action : keys + " : " + action);
        // Click focus keeps Tab off the lines: only the arrows, through focusLine, and the mouse
        // move between them.
        setFocusPolicy(Qt::ClickFocus);
    }

    static constexpr int padding = 8;

    bool isTitle() const { return keys.isEmpty(); }
    // updateGeometry makes the list's layout ask for the new sizeHint.
    void setKeyColumn(int width)
    {
        keyColumn = width;
        updateGeometry();
    }

    // For example, keyColumn 120 and an action 200 pixels wide give 16 + 320 = 336. A text height
    // of 20 gives 28, or 38 if spaced.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        const int width = isTitle() ? QFontMetrics(titleFont()).horizontalAdvance(action)
                                    : keyColumn + metrics.horizontalAdvance(action);
        return {2 * padding + width, lineHeight() + (spaced ? metrics.height() / 2 : 0)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QRect line = rect();
        // The text sits in the bottom lineHeight of the widget, and the spaced gap above it stays
        // empty.
        line.setTop(line.bottom() + 1 - lineHeight());
        if (hasFocus()) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(0x666666), 2));
            painter.setBrush(QColor(0xeeeeee));
            // Inset by a pixel so that the 2-pixel pen stays inside the widget.
            painter.drawRoundedRect(QRectF(line).adjusted(1, 1, -1, -1), 5, 5);
        }
        const QRect text = line.adjusted(padding, 0, -padding, 0);
        // The focused line swaps its colours: dark text on the light fill.
        painter.setPen(QColor(hasFocus() ? 0x1a1a1a : 0xeeeeee));
        if (isTitle()) {
            painter.setFont(titleFont());
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, action);
            return;
        }
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, keys);
        painter.setPen(QColor(hasFocus() ? 0x1a1a1a : 0xcccccc));
        // The action starts keyColumn pixels after the text's left edge, so all actions line up in
        // one column.
        painter.drawText(text.adjusted(keyColumn, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, action);
    }

private:
    int lineHeight() const { return fontMetrics().height() + padding; }
    QFont titleFont() const
    {
        QFont bold = font();
        bold.setBold(true);
        return bold;
    }

    QString keys;
    QString action;
    bool spaced;
    int keyColumn = 0;
};

KeySheet::KeySheet(QWidget *window, Announcer &announcer)
    : QWidget(window)
    , announcer(announcer)
{
    // The factory is installed once for the whole program, however many sheets are built.
    static const bool installed = [] {
        QAccessible::installFactory(sheetFactory);
        return true;
    }();
    Q_UNUSED(installed);

    // The window's style sheet gives every widget its dark background: the
    // sheet itself lets the window show around the panel.
    setObjectName("keySheet");
    setStyleSheet(
        "#keySheet, #keyList, #keyLine { background: transparent; }"
        "#keySheetPanel { background-color: #1a1a1a; border: 2px solid #666666; border-radius: 5px; }"
        "#keySheetPanel QLabel { background: transparent; color: #eeeeee; }"
        "#keySheetPanel #keySheetHint { color: #cccccc; }");
    panel = new QFrame(this);
    panel->setObjectName("keySheetPanel");
    title = new QLabel("Touches du clavier", panel);
    hint = new QLabel("F1 ou Échap pour fermer", panel);
    hint->setObjectName("keySheetHint");
    list = new QWidget(panel);
    list->setObjectName("keyList");
    list->setAccessibleName(title->text());
    list->setAccessibleDescription(hint->text());

    auto *lineLayout = new QVBoxLayout(list);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->setSpacing(0);
    for (const KeyGroup &group : keyGroups()) {
        // Every group's title but the first is spaced from the group above.
        keyLines.append(new KeyLine({}, group.title, !keyLines.isEmpty(), list));
        for (const auto &[keys, action] : group.keys)
            keyLines.append(new KeyLine(keys, action, false, list));
    }
    for (KeyLine *line : std::as_const(keyLines))
        lineLayout->addWidget(line);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(outerMargin, outerMargin / 2, outerMargin, outerMargin);
    layout->addWidget(title);
    layout->addWidget(hint);
    layout->addWidget(list);

    hide();
    // The shortcut belongs to the window, so F1 opens the sheet wherever the focus is. While the
    // sheet has the focus, event() takes the key first and keyPressEvent closes it.
    auto *sheetKey = new QShortcut(QKeySequence(Qt::Key_F1), window);
    connect(sheetKey, &QShortcut::activated, this, &KeySheet::toggle);
}

// In the order of keyLines, which is the order of keyGroups: each title, then its keys.
QStringList KeySheet::lines() const
{
    QStringList result;
    for (const KeyLine *line : keyLines)
        result.append(line->accessibleName());
    return result;
}

void KeySheet::toggle()
{
    if (isVisible())
        closeSheet();
    else
        openSheet();
}

void KeySheet::openSheet()
{
    // A QPointer, so a widget deleted while the sheet is open leaves null, not a dangling pointer.
    focusBefore = parentWidget()->focusWidget();
    // Fitted at each opening, so the sheet follows any resize of the window since the last one.
    fitWindow();
    show();
    raise();
    // A popup's reason: the control left keeps its look and its selection.
    keyLines.first()->setFocus(Qt::PopupFocusReason);
    // Title, hint and every line, joined with ". ", in one announcement.
    announcer.announce((QStringList{title->text(), hint->text()} + lines()).join(". "));
}

void KeySheet::closeSheet()
{
    hide();
    // Null if no widget had the focus, or if it has been deleted since.
    if (focusBefore)
        focusBefore->setFocus(Qt::PopupFocusReason);
}

void KeySheet::fitWindow()
{
    // The sheet covers the whole window, so a click anywhere beside the panel reaches
    // mousePressEvent.
    setGeometry(parentWidget()->rect());
    // For example, a 1200 × 800 window leaves 1160 × 760 for the panel.
    const QSize room = size() - QSize(2 * outerMargin, 2 * outerMargin);
    // If no size fits, the loop ends with every font at smallestPixels.
    for (int pixels = largestPixels; pixels >= smallestPixels; --pixels) {
        // Set on each widget: the window's style sheet keeps a parent's
        // type from reaching its children.
        QFont font = hint->font();
        font.setPixelSize(pixels);
        hint->setFont(font);
        int keyColumn = 0;
        for (const KeyGroup &group : keyGroups()) {
            for (const auto &line : group.keys)
                keyColumn = std::max(keyColumn, QFontMetrics(font).horizontalAdvance(line.first));
        }
        for (KeyLine *line : std::as_const(keyLines)) {
            line->setFont(font);
            // The 2 × padding leaves a gap between the keys and the action.
            line->setKeyColumn(keyColumn + 2 * KeyLine::padding);
        }
        // The title is a third larger, in integers: 22 gives 88 / 3 = 29.
        font.setPixelSize(pixels * 4 / 3);
        title->setFont(font);
        // Asked afresh: the list's layout would tell its new size only later.
        list->setFixedSize(list->sizeHint());
        panel->adjustSize();
        if (panel->width() <= room.width() && panel->height() <= room.height())
            break;
    }
    // If even the smallest type does not fit, the panel is cut to the room.
    panel->resize(panel->size().boundedTo(room));
    panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
}

void KeySheet::focusLine(int index)
{
    // Clamped, so Up on the first line and Down on the last stay where they are. keyLines is never
    // empty, since keyGroups is not.
    keyLines[std::clamp(index, 0, int(keyLines.size()) - 1)]->setFocus(Qt::OtherFocusReason);
}

bool KeySheet::event(QEvent *event)
{
    // An accepted ShortcutOverride sends the key on as a key press, and no shortcut of the window
    // fires. Lines do not handle keys, so the key reaches keyPressEvent here.
    if (event->type() == QEvent::ShortcutOverride) {
        // Every key is the sheet's while it is open, none the program's.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void KeySheet::keyPressEvent(QKeyEvent *event)
{
    // -1 when the focus is on no line. Up then clamps to the first line, and Down goes to it.
    const int at = int(keyLines.indexOf(focusWidget()));
    const auto isTitle = [this](int k) { return keyLines[k]->isTitle(); };
    switch (event->key()) {
    case Qt::Key_F1:
    case Qt::Key_Escape:
        closeSheet();
        break;
    case Qt::Key_Up:
        focusLine(at - 1);
        break;
    case Qt::Key_Down:
        focusLine(at + 1);
        break;
    case Qt::Key_Home:
        focusLine(0);
        break;
    case Qt::Key_End:
        focusLine(int(keyLines.size()) - 1);
        break;
    // Goes back to the nearest title above: from a key line, its own group's title; from a title,
    // the one before. Index 0 is a title, which ends the walk.
    case Qt::Key_PageUp: {
        int k = at - 1;
        while (k > 0 && !isTitle(k))
            --k;
        focusLine(k);
        break;
    }
    // Goes to the next group's title. After the last group there is none, and the focus stays.
    case Qt::Key_PageDown: {
        int k = at + 1;
        while (k < keyLines.size() && !isTitle(k))
            ++k;
        focusLine(k < keyLines.size() ? k : at);
        break;
    }
    default:
        break; // Return and the rest: nothing behind the sheet
    }
}

// A click on the panel is taken here and does nothing, so it does not reach the window.
void KeySheet::mousePressEvent(QMouseEvent *event)
{
    // Beside the panel: closes the sheet, as a click beside a menu does.
    if (!panel->geometry().contains(event->position().toPoint()))
        closeSheet();
}

// Returns true without moving the focus.
bool KeySheet::focusNextPrevChild(bool)
{
    return true; // Tab stays where it is
}
