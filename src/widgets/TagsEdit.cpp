/*
 * A comma-separated tag line whose completer offers known tags containing the name under the
 * cursor. The textEdited handler drives the popup, and takeCompletion writes the chosen name back
 * into the text.
 */
#include "widgets/TagsEdit.h"

#include "base/TagNames.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QStringListModel>

namespace {

// The completer looks only at the name after the last comma.
class LastNameCompleter : public QCompleter {
public:
    using QCompleter::QCompleter;

    QStringList splitPath(const QString& path) const override {
        // Given "red, gre", the completer matches against "gre" only.
        return {path.section(QLatin1Char(','), -1).trimmed()};
    }
};

} // namespace

TagsEdit::TagsEdit(QWidget* parent) : QLineEdit(parent), m_known(new QStringListModel(this)) {
    auto* completer = new LastNameCompleter(m_known, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // MatchContains with no case lets "EE" offer "green".
    completer->setFilterMode(Qt::MatchContains);
    // The completer is attached with setWidget rather than QLineEdit::setCompleter, so the line
    // never fills in a completion by itself. The handler below and takeCompletion do that work.
    completer->setWidget(this);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    connect(this, &QLineEdit::textEdited, completer, [this, completer](const QString& text) {
        // Only the text before the cursor counts: with "red, gr|een", the prefix is "gr".
        const QString typed = text.left(cursorPosition()).section(QLatin1Char(','), -1).trimmed();
        if (typed.isEmpty()) {
            completer->popup()->hide();
            return;
        }
        completer->setCompletionPrefix(typed);
        // The popup is hidden when nothing matches, so an earlier popup does not stay open.
        if (completer->completionCount() > 0)
            completer->complete();
        else
            completer->popup()->hide();
    });
    // qOverload picks the QString form of activated over the QModelIndex form.
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            &TagsEdit::takeCompletion);
}

void TagsEdit::setKnownTags(const QStringList& names) {
    m_known->setStringList(names);
}

QStringList TagsEdit::tags() const {
    return TagNames::Split(text());
}

void TagsEdit::setTags(const QStringList& names) {
    setText(TagNames::Join(names));
}

void TagsEdit::takeCompletion(const QString& name) {
    // The last comma section is always replaced: "red,  gre" with "green" gives "red, green, ".
    QStringList names = text().split(QLatin1Char(','));
    names.last() = name;
    QStringList trimmed;
    for (const QString& each : std::as_const(names))
        trimmed << each.trimmed();
    const QString completed = trimmed.join(QStringLiteral(", ")) + QStringLiteral(", ");
    setText(completed);
    // Emitting textEdited reruns the handler, which finds an empty name after the trailing ", "
    // and hides the popup.
    emit textEdited(completed);
}
