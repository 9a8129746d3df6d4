/*
 * Checks a shown window for keyboard and screen-reader problems. Each public function returns its
 * problems as readable lines, and an empty list when there are none. Several of them drive the
 * real interface: they press Tab and menu keys, switch tab pages and move the focus, then restore
 * the focus or page they found. They therefore need an active window with the focus inside it.
 * Accessible names and states come from the QAccessible tree, and inEachState repeats a check for
 * each page of each tab control.
 */
#include "support/KeyboardCheck.h"

#include "platform/LabelNames.h"
#include "widgets/TValidator.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace KeyboardCheck {

namespace {

// Builds the name used in every message: class name, object name if set, and the text of a label
// or button, e.g. QPushButton saveButton "&Save".
QString describe(const QObject* object) {
    if (!object)
        return QStringLiteral("(nothing)");
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(object))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(object))
        text = button->text();
    QString d = QString::fromLatin1(object->metaObject()->className());
    if (!object->objectName().isEmpty())
        d += QLatin1Char(' ') + object->objectName();
    if (!text.isEmpty())
        d += QStringLiteral(" \"") + text + QLatin1Char('"');
    return d;
}

// isVisibleTo judges visibility relative to the window itself, and the window test leaves out
// widgets of child dialogs and popups found among the children.
bool shown(const QWidget* widget, const QWidget* window) {
    return widget->window() == window && widget->isVisibleTo(window);
}

// --- mnemonics

using Owners = QMap<QString, QStringList>; // Alt+letter -> what it stands for

void add(Owners& owners, const QString& text, const QString& owner) {
    // QKeySequence::mnemonic turns "&Save" into "Alt+S" and yields an empty sequence for text
    // without "&"; an owner is listed once per key.
    const QString key = QKeySequence::mnemonic(text).toString();
    if (!key.isEmpty() && !owners[key].contains(owner))
        owners[key] << owner;
}

// A label counts only with a buddy; tab bars add each tab and menu bars each visible top-level
// action.
Owners mnemonicsShown(QWidget* window) {
    Owners owners;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!shown(w, window))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(owners, button->text(), describe(w));
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            add(owners, label->text(), describe(w));
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            add(owners, group->title(), QStringLiteral("group \"%1\"").arg(group->title()));
        else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                add(owners, bar->tabText(i), QStringLiteral("tab \"%1\"").arg(bar->tabText(i)));
        } else if (auto* menuBar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* action : menuBar->actions()) {
                if (action->isVisible())
                    add(owners, action->text(), QStringLiteral("menu \"%1\"").arg(action->text()));
            }
        }
    }
    return owners;
}

// A key with two or more owners becomes one line such as "Alt+S: a, b", prefixed by where; the
// same line from several states is kept once.
void addClashes(const Owners& owners, const QString& where, QStringList& clashes) {
    for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
        if (it->size() > 1) {
            const QString clash =
                where + it.key() + QStringLiteral(": ") + it->join(QStringLiteral(", "));
            if (!clashes.contains(clash))
                clashes << clash;
        }
    }
}

// --- geometry

QRect rectIn(const QWidget* w, const QWidget* window) {
    // The widget's rectangle in window coordinates, so widgets with different parents can be
    // compared.
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// B follows A when a person reads on: below it, right of it in the same row, or
// in a column further right.
bool follows(const QRect& a, const QRect& b) {
    // QRect::bottom is top + height - 1. With a at (0,0) sized 100x20, a b whose centre has y 30
    // is below, since 30 > 19; a b higher up still follows if its left edge is at or past a's
    // right edge.
    if (b.center().y() > a.bottom())
        return true;
    const bool sameRow = (b.center().y() >= a.top() && b.center().y() <= a.bottom()) ||
                         (a.center().y() >= b.top() && a.center().y() <= b.bottom());
    if (sameRow && b.center().x() > a.center().x())
        return true;
    return b.left() >= a.right();
}

// Of a group of exclusive radio buttons Tab stops at one, the checked one or,
// with none checked, the first; the arrow keys choose among them.
bool skippedInRadioGroup(const QWidget* w) {
    auto* radio = qobject_cast<const QRadioButton*>(w);
    if (!radio)
        return false;
    // The group is the exclusive QButtonGroup, or else the auto-exclusive siblings under the same
    // parent that belong to no button group; with fewer than two members the button is an ordinary
    // stop.
    QList<QAbstractButton*> group;
    if (radio->group() && radio->group()->exclusive())
        group = radio->group()->buttons();
    else if (radio->autoExclusive())
        for (QRadioButton* sibling :
             radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (sibling->autoExclusive() && !sibling->group())
                group << sibling;
    if (group.size() < 2)
        return false;
    for (QAbstractButton* member : std::as_const(group)) {
        if (member->isChecked())
            return member != radio;
    }
    return group.first() != radio;
}

// A widget with a focus proxy is left out, since the proxy takes the focus in its place.
QList<QWidget*> tabStops(QWidget* window) {
    QList<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (shown(w, window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy() && !skippedInRadioGroup(w))
            stops << w;
    }
    return stops;
}

// Anything not named here counts as taking input, such as check boxes, combo boxes and item views;
// edits and spin boxes count only while editable.
bool takesInput(const QWidget* w) {
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QTabBar*>(w))
        return false;
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return !edit->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(w))
        return !memo->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    return true;
}

// --- accessible names

bool isInputRole(QAccessible::Role role) {
    // The roles whose nodes findUnnamed treats as input controls that need a name.
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Slider:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::List:
        return true;
    default:
        return false;
    }
}

// A label that names the control through the accessible relation screen readers follow.
bool labelledBy(QAccessibleInterface* node, const QLabel* label = nullptr) {
    // With no label given, any label relation counts; otherwise only a relation to that very label
    // does.
    for (const auto& [other, relation] : node->relations(QAccessible::Label)) {
        if (other && (!label || other->object() == label))
            return true;
    }
    return false;
}

// Input controls without a name of their own: none, their current value in
// its place, or a name another input control of the window has too.
void findUnnamed(QAccessibleInterface* node, QStringList& unnamed,
                 QMap<QString, QStringList>& names) {
    // An invisible node is skipped with its whole subtree. Names are keyed by LabelReadText, so
    // controls whose names read the same end in one entry. A control already reported, or one
    // whose parent is a combo box, adds nothing to that map.
    if (!node || node->state().invisible)
        return;
    if (isInputRole(node->role())) {
        const QString name = node->text(QAccessible::Name).trimmed();
        const QString value = node->text(QAccessible::Value).trimmed();
        if (name.isEmpty() && !labelledBy(node))
            unnamed << describe(node->object()) + QStringLiteral(" has no accessible name");
        // A box read out by its current entry: "00:15" tells nobody what it is for.
        else if (node->role() == QAccessible::ComboBox && !value.isEmpty() && name == value)
            unnamed << describe(node->object()) + QStringLiteral(" is announced by its value \"") +
                           value + QLatin1Char('"');
        else if (!name.isEmpty() && !qobject_cast<QComboBox*>(node->object()->parent()))
            names[LabelReadText(name)] << describe(node->object());
    }
    for (int i = 0; i < node->childCount(); ++i)
        findUnnamed(node->child(i), unnamed, names);
}

// Empty when the widget has no accessible interface.
QString accessibleName(QWidget* w) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w);
    return node ? node->text(QAccessible::Name) : QString();
}

// The control passes if its name reads like the label's text once both go through LabelReadText,
// or if it carries a label relation to this label.
bool announcedBy(QWidget* w, QLabel* label) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w);
    return node && (LabelReadText(node->text(QAccessible::Name)) == LabelReadText(label->text()) ||
                    labelledBy(node, label));
}

// A labelled control announced by another text than its label's.
QStringList misnamed(QLabel* label) {
    // The label must have a buddy. From it the focus proxies are followed while the widget takes
    // no focus, reaching the widget that actually gets announced; an editable combo box also needs
    // its line edit named.
    QWidget* target = label->buddy();
    while (target->focusPolicy() == Qt::NoFocus && target->focusProxy())
        target = target->focusProxy();
    QList<QWidget*> announced{target};
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
        announced << combo->lineEdit();
    QStringList faults;
    for (QWidget* w : announced) {
        if (!announcedBy(w, label))
            faults << QStringLiteral("%1 names %2, announced as \"%3\"")
                          .arg(describe(label), describe(w), accessibleName(w));
    }
    return faults;
}

// Runs the check as the window is, then with each page of each tab control shown
// in turn; `where` names the page.
void inEachState(QWidget* window, const std::function<void(const QString& where)>& check) {
    // Runs first with an empty prefix, then once per page of each shown tab control. Pages of
    // different tab controls are not combined, so two controls of 3 and 2 pages give 6 runs. Each
    // control gets its page back afterwards.
    check(QString());
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!shown(tabs, window))
            continue;
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            check(QStringLiteral("with tab \"%1\": ").arg(tabs->tabText(i)));
        }
        tabs->setCurrentIndex(current);
    }
}

// --- menus

// Whether the keys opened a menu, and where.
struct OpenedMenu {
    bool opened = false;
    QPoint at;
};

// Presses the keys and closes whatever menu they opened, whether it runs a
// loop of its own (exec) or pops up and returns; the focus then goes back to
// where it was, in a window active again.
OpenedMenu menuOpenedBy(const std::function<void()>& press) {
    const QPointer<QWidget> focused = QApplication::focusWidget();
    OpenedMenu opened;
    // Records where the active popup menu stands before closing it, so the caller learns whether a
    // menu opened and where.
    const auto closeOpened = [&opened] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = {true, menu->pos()};
            menu->close();
        }
    };
    // A zero timer fires inside a menu's own exec loop and closes it there, so press returns; a
    // menu that pops up without a loop is closed by the direct call after press.
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, closeOpened);
    closer.start(0);
    press();
    closeOpened();
    // The desktop's activation of the menu may still be on its way; the
    // window is made active again after it.
    QTest::qWait(20);
    // QPointer turns null if the focused widget was deleted meanwhile. The focus is restored only
    // if the window becomes active within 1000 ms.
    if (focused) {
        QWidget* window = focused->window();
        window->activateWindow();
        if (QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 1000))
            focused->setFocus(Qt::OtherFocusReason);
    }
    return opened;
}

struct MenuKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// The name of each key is what the problem messages show.
const MenuKey contextMenuKeys[] = {{"Shift+F10", Qt::Key_F10, Qt::ShiftModifier},
                                   {"the Menu key", Qt::Key_Menu, Qt::NoModifier}};

const MenuKey dropDownKeys[] = {{"Alt+Down", Qt::Key_Down, Qt::AltModifier},
                                {"F4", Qt::Key_F4, Qt::NoModifier},
                                {"the Menu key", Qt::Key_Menu, Qt::NoModifier}};

// A drop-down comes either from the button's own menu or from the menu of its default action.
bool hasDropDown(const QToolButton* button) {
    return button->menu() || (button->defaultAction() && button->defaultAction()->menu());
}

// --- reading

QString shownText(const QLabel* label) {
    // Rich text is read through a QTextDocument, so "<b>Total</b>" compares as "Total".
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText();
    }
    return label->text();
}

// "Expense" and "Expenses" are one word to a person listening.
QString heardAs(const QString& name) {
    // For example "Expenses" becomes "expense" after LabelReadText, trimming and lowering; any
    // trailing "s" is dropped.
    QString heard = LabelReadText(name).trimmed().toLower();
    if (heard.endsWith(QLatin1Char('s')))
        heard.chop(1);
    return heard;
}

// A part that says it is showing or focused.
bool claimsPresence(QAccessibleInterface* node) {
    if (!node)
        return false;
    // A node claims to be there if it is not marked invisible, is marked focused, or has a
    // descendant that claims so.
    if (!node->state().invisible || node->state().focused)
        return true;
    for (int i = 0; i < node->childCount(); ++i) {
        if (claimsPresence(node->child(i)))
            return true;
    }
    return false;
}

// The closed list of a drop-down box: none of its entries is there to be seen
// or focused.
void findFalseStates(QAccessibleInterface* node, QStringList& faults) {
    if (!node)
        return;
    // A combo box's list view that is not visible may claim nothing, and neither may any hidden
    // widget. Such a subtree is reported once and not searched further; visible children are
    // searched in turn.
    const auto* box = qobject_cast<const QComboBox*>(node->object());
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (box && child && child->object() == box->view() && !box->view()->isVisible()) {
            if (claimsPresence(child))
                faults << describe(box) +
                              QStringLiteral(" has its list closed but reports entries shown");
        } else if (child && child->object() && child->object()->isWidgetType() &&
                   !static_cast<QWidget*>(child->object())->isVisible()) {
            if (claimsPresence(child))
                faults << describe(child->object()) +
                              QStringLiteral(" is hidden but reports parts of it shown or focused");
        } else {
            findFalseStates(child, faults);
        }
    }
}

// --- focus marks

// The control and a little round it, where a focus frame is drawn.
QImage look(QWidget* w, QWidget* window) {
    // Grabs 3 pixels around the control, clipped to the window, so a focus frame drawn just
    // outside it is caught as well.
    return window->grab(rectIn(w, window).adjusted(-3, -3, 3, 3) & window->rect()).toImage();
}

// What a screen reader says when the control takes the focus: in a grid the
// current cell, a check box in it counting as something said.
bool saysNothing(QWidget* w) {
    // An empty list says its name.
    if (auto* view = qobject_cast<QAbstractItemView*>(w);
        view && view->model() && view->model()->rowCount(view->rootIndex()) > 0) {
        const QModelIndex at = view->currentIndex();
        return !at.isValid() ||
               (at.data(Qt::AccessibleTextRole).toString().trimmed().isEmpty() &&
                at.data().toString().trimmed().isEmpty() && !at.data(Qt::CheckStateRole).isValid());
    }
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w);
    return !node || (node->text(QAccessible::Name).trimmed().isEmpty() && !labelledBy(node));
}

} // namespace

// Widgets are checked in each tab state; after that, each QMenu child of the window is checked on
// its own, named by its title or else its object name.
QStringList MnemonicClashes(QWidget* window) {
    QStringList clashes;
    inEachState(window,
                [&](const QString& where) { addClashes(mnemonicsShown(window), where, clashes); });
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        Owners owners;
        for (QAction* action : menu->actions()) {
            if (action->isVisible() && !action->isSeparator())
                add(owners, action->text(), QLatin1Char('"') + action->text() + QLatin1Char('"'));
        }
        addClashes(owners,
                   QStringLiteral("in menu \"%1\": ")
                       .arg(menu->title().isEmpty() ? menu->objectName() : menu->title()),
                   clashes);
    }
    return clashes;
}

QStringList UnnamedControls(QWidget* window) {
    QStringList faults;
    // A fault keeps the prefix of the first state it shows in; as the window is checked first as
    // it is, faults outside the tab controls carry no prefix.
    QSet<QString> seen; // a control outside the tab controls shows in every state
    inEachState(window, [&](const QString& where) {
        QStringList found;
        QMap<QString, QStringList> names;
        findUnnamed(QAccessible::queryAccessibleInterface(window), found, names);
        // Two or more input controls whose names read the same are reported together.
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            if (it.value().size() > 1)
                found << QStringLiteral("\"%1\" announces %2")
                             .arg(it.key(), it.value().join(QStringLiteral(" and ")));
        }
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // A value shown in a label is read out by what it says.
            if (shown(label, window) && label->buddy() && !qobject_cast<QLabel*>(label->buddy()))
                found << misnamed(label);
            // A status bar's panel carries news: read out by what it says, it
            // tells what it is for after that, also while it says nothing.
            if (shown(label, window) && qobject_cast<QStatusBar*>(label->parentWidget()) &&
                label->accessibleDescription().isEmpty())
                found << describe(label) +
                             QStringLiteral(" in a status bar does not say what it is for");
        }
        for (const QString& fault : std::as_const(found)) {
            if (!seen.contains(fault)) {
                seen.insert(fault);
                faults << where + fault;
            }
        }
    });
    return faults;
}

QStringList TabProblems(QWidget* window) {
    QStringList problems;
    const QList<QWidget*> stops = tabStops(window);
    if (stops.size() < 2)
        return problems; // nowhere else to go
    QWidget* start = QApplication::focusWidget();
    if (!start || start->window() != window)
        return {QStringLiteral("nothing in the window has the focus")};
    QList<QWidget*> order{start};
    QWidget* current = start;
    // Presses Tab at most 8 * (stops + 2) times, so 5 stops give 56 presses. The loop ends when
    // the focus comes back to start, is lost, or stays put.
    for (int step = 0; step < 8 * (stops.size() + 2); ++step) {
        QTest::keyClick(current, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        // A page of links takes Tab from link to link, as a browser does, and
        // leaves after the last.
        for (int link = 0; next == current && qobject_cast<QTextBrowser*>(current) && link < 500;
             ++link) {
            QTest::keyClick(current, Qt::Key_Tab);
            next = QApplication::focusWidget();
        }
        // Every field is one Tab stop, a date or a time too.
        if (next == current) {
            problems << QStringLiteral("Tab sticks in ") + describe(current);
            break;
        }
        current = next;
        if (current == start || !current)
            break;
        order << current;
    }
    for (QWidget* stop : stops) {
        if (!order.contains(stop))
            problems << QStringLiteral("Tab never reaches ") + describe(stop);
    }
    QStringList backSteps;
    // Compares each stop with the next, and the last with the first. With A, B, C laid out from
    // top to bottom only C to A goes back, which is the expected wrap; two or more back steps are
    // all reported, the wrap among them.
    for (qsizetype i = 0; i < order.size(); ++i) {
        QWidget* a = order[i];
        QWidget* b = order[(i + 1) % order.size()];
        if (!follows(rectIn(a, window), rectIn(b, window)))
            backSteps
                << QStringLiteral("Tab goes back from %1 to %2").arg(describe(a), describe(b));
    }
    // Once round the window, Tab goes back from the last control to the first.
    if (backSteps.size() > 1)
        problems << backSteps;
    return problems;
}

QStringList UnseenFocus(QWidget* window) {
    if (tabStops(window).isEmpty())
        return {}; // a window that only says something
    QWidget* start = QApplication::focusWidget();
    if (!start || start->window() != window)
        return {QStringLiteral("nothing in the window has the focus")};
    QStringList problems;
    struct Stop {
        QPointer<QWidget> widget;
        QImage focused;
    };
    QList<Stop> stops;
    QWidget* current = start;
    bool left = false;
    // Records how each stop looks while it has the focus, for at most 4 * (stops + 2) presses. It
    // stops when the focus leaves the window or returns to start after having left it.
    for (int step = 0; step < 4 * (tabStops(window).size() + 2); ++step) {
        if (saysNothing(current)) {
            const QString fault = QStringLiteral("Tab stops on nothing: ") + describe(current);
            if (!problems.contains(fault))
                problems << fault;
        }
        stops << Stop{current, look(current, window)};
        QTest::keyClick(current, Qt::Key_Tab);
        current = QApplication::focusWidget();
        left = left || current != start;
        if (!current || current->window() != window || (left && current == start))
            break;
    }
    // Each stop against the look of its control once the focus is elsewhere.
    QSet<QWidget*> unseen;
    for (const Stop& stop : std::as_const(stops)) {
        QWidget* w = stop.widget;
        if (!w || unseen.contains(w))
            continue;
        // Moves the focus to the first other recorded widget, then grabs the control again. An
        // image equal to the focused one means the focus is drawn nowhere. A widget met at several
        // stops is reported once.
        for (const Stop& other : std::as_const(stops)) {
            if (other.widget && other.widget != w) {
                other.widget->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        if (look(w, window) == stop.focused) {
            unseen.insert(w);
            problems << QStringLiteral("a Tab stop shows no focus: ") + describe(w);
        }
    }
    if (start)
        start->setFocus(Qt::TabFocusReason);
    return problems;
}

QStringList RequiredFieldProblems(QWidget* window) {
    QStringList problems;
    QSet<QLabel*> required;
    // A validator's control counts as required when requiresInput() is true or Validate() fails
    // right now. Its label needs a "*" in its text, and the field behind its focus proxies needs
    // the accessible description "required".
    for (TValidator* validator : window->findChildren<TValidator*>()) {
        QWidget* control = validator->control();
        // Save refuses the field while it is empty (the dialog has just opened
        // on a new record), or the check says it requires it.
        if (!control || !(validator->requiresInput() || !validator->Validate()))
            continue;
        QLabel* label = LabelOf(control);
        if (!label) {
            problems << describe(control) + QStringLiteral(" is required and has no label");
            continue;
        }
        required.insert(label);
        if (!label->text().contains(QLatin1Char('*')))
            problems << describe(label) + QStringLiteral(" names a required field without a mark");
        QWidget* field = label->buddy();
        while (field->focusPolicy() == Qt::NoFocus && field->focusProxy())
            field = field->focusProxy();
        if (field->accessibleDescription() != QLatin1String("required"))
            problems << describe(field) + QStringLiteral(" is required, but is described as \"%1\"")
                                              .arg(field->accessibleDescription());
    }
    // Checks the other way round: a buddied label with a "*" that no required control led to.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() && label->text().contains(QLatin1Char('*')) && !required.contains(label))
            problems << describe(label) + QStringLiteral(" marks a field Save does not require");
    }
    return problems;
}

QStringList KeyboardTraps(QWidget* window) {
    QStringList problems;
    // Views inside a combo box are skipped. With Tab navigation a view gets one press per cell
    // plus one, so a 3 x 4 model gets up to 13; without it, one press. Focus still in the view
    // after that is reported.
    for (QAbstractItemView* grid : window->findChildren<QAbstractItemView*>()) {
        if (!shown(grid, window) || !(grid->focusPolicy() & Qt::TabFocus) ||
            qobject_cast<QComboBox*>(grid->parentWidget()))
            continue;
        grid->setFocus(Qt::TabFocusReason);
        // A sheet to fill in walks its cells with Tab, and lets go after the last.
        const QAbstractItemModel* model = grid->model();
        const int cells =
            grid->tabKeyNavigation() && model ? model->rowCount() * model->columnCount() : 0;
        for (int step = 0; step <= cells && grid->hasFocus(); ++step)
            QTest::keyClick(grid, Qt::Key_Tab);
        if (grid->hasFocus())
            problems << QStringLiteral("Tab sticks in ") + describe(grid);
    }
    // Reports a shown toolbar button with an action that Tab never reaches and that has no
    // shortcut.
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            const QAction* action = button->defaultAction();
            if (!shown(button, window) || !action || button->focusPolicy() & Qt::TabFocus ||
                !action->shortcut().isEmpty())
                continue;
            problems << describe(button) + QStringLiteral(" is out of reach of the keyboard");
        }
    }
    return problems;
}

QStringList FocusNotOnFirstInput(QWidget* window) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != window)
        return {QStringLiteral("nothing in the window has the focus")};
    if (!takesInput(focused))
        return {QStringLiteral("the focus starts in ") + describe(focused) +
                QStringLiteral(", which takes no input")};
    const QRect at = rectIn(focused, window);
    QStringList earlier;
    for (QWidget* w : tabStops(window)) {
        const QRect r = rectIn(w, window);
        // A stop comes before if it ends above the focused control, or overlaps it vertically and
        // lies wholly to its left. With the focus at y 50 to 69, a field ending at y 29 comes
        // before it.
        const bool before =
            r.bottom() < at.top() ||
            (r.top() < at.bottom() && r.bottom() > at.top() && r.right() < at.left());
        if (w != focused && takesInput(w) && before)
            earlier << QStringLiteral("the focus starts in %1, after %2")
                           .arg(describe(focused), describe(w));
    }
    return earlier;
}

// Only dialogs are checked. A push button that takes Tab focus but is neither default nor
// autoDefault is reported.
QStringList EnterProblems(QWidget* window) {
    if (!qobject_cast<QDialog*>(window))
        return {};
    QStringList problems;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (shown(button, window) && button->isEnabled() &&
            (button->focusPolicy() & Qt::TabFocus) && !button->autoDefault() &&
            !button->isDefault())
            problems << QStringLiteral("Enter does not press ") + describe(button) +
                            QStringLiteral(" while it has the focus");
    }
    return problems;
}

// Views are checked only if they open a custom or action menu. Each key is pressed with the view
// focused, and the menu has to open. When a row is current, the menu's top has to lie within that
// row on screen, at most one pixel below its bottom; the row is the one current before the keys.
QStringList ContextMenuProblems(QWidget* window) {
    QStringList problems;
    const QPointer<QWidget> before = QApplication::focusWidget();
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        const Qt::ContextMenuPolicy policy = view->contextMenuPolicy();
        if (!shown(view, window) ||
            (policy != Qt::CustomContextMenu && policy != Qt::ActionsContextMenu))
            continue;
        const QModelIndex current = view->currentIndex();
        for (const MenuKey& key : contextMenuKeys) {
            view->setFocus(Qt::OtherFocusReason);
            const OpenedMenu opened =
                menuOpenedBy([&] { QTest::keyClick(view, key.key, key.modifiers); });
            if (!opened.opened) {
                problems << QStringLiteral("%1 opens no menu on %2").arg(key.name, describe(view));
                continue;
            }
            if (!current.isValid())
                continue;
            const QRect row =
                view->visualRect(current).translated(view->viewport()->mapToGlobal(QPoint(0, 0)));
            if (opened.at.y() < row.top() || opened.at.y() > row.bottom() + 1)
                problems << QStringLiteral("%1 opens the menu of %2 away from the current row")
                                .arg(key.name, describe(view));
        }
    }
    if (before)
        before->setFocus(Qt::OtherFocusReason);
    return problems;
}

// Each enabled drop-down button, with its focus set anew for every key, has to open its menu on
// Alt+Down, F4 and the Menu key.
QStringList SplitButtonProblems(QWidget* window) {
    QStringList problems;
    const QPointer<QWidget> before = QApplication::focusWidget();
    for (QToolButton* button : window->findChildren<QToolButton*>()) {
        if (!shown(button, window) || !button->isEnabled() || !hasDropDown(button))
            continue;
        for (const MenuKey& key : dropDownKeys) {
            button->setFocus(Qt::OtherFocusReason);
            if (!menuOpenedBy([&] { QTest::keyClick(button, key.key, key.modifiers); }).opened)
                problems << QStringLiteral("%1 does not open the menu of %2")
                                .arg(key.name, describe(button));
        }
    }
    if (before)
        before->setFocus(Qt::OtherFocusReason);
    return problems;
}

// A shown label fails if its accessible name reads differently from its shown text, or if it names
// a non-label buddy without a mnemonic. Buttons whose names sound alike to heardAs are grouped,
// and two or more in a group are reported. False visibility states in the accessible tree are
// added last.
QStringList ReadingProblems(QWidget* window) {
    QStringList problems;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!shown(label, window))
            continue;
        const QString text = shownText(label).trimmed();
        if (!label->accessibleName().isEmpty() && !text.isEmpty() &&
            LabelReadText(label->accessibleName()) != LabelReadText(text))
            problems << QStringLiteral("%1 is read as \"%2\", not as what it says")
                            .arg(describe(label), label->accessibleName());
        if (label->buddy() && !qobject_cast<QLabel*>(label->buddy()) &&
            QKeySequence::mnemonic(label->text()).isEmpty())
            problems << describe(label) + QStringLiteral(" names a control without a mnemonic");
    }
    QMap<QString, QStringList> buttons;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!shown(button, window))
            continue;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
        const QString name = node ? node->text(QAccessible::Name) : QString();
        if (!heardAs(name).isEmpty())
            buttons[heardAs(name)] << QStringLiteral("\"%1\" (%2)").arg(name, describe(button));
    }
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
        if (it->size() > 1)
            problems << QStringLiteral("buttons heard alike: ") + it->join(QStringLiteral(", "));
    }
    findFalseStates(QAccessible::queryAccessibleInterface(window), problems);
    return problems;
}

} // namespace KeyboardCheck
