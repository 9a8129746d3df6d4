#pragma once

#include <QLineEdit>
#include <QStringList>

class QStringListModel;

// A line that takes several tags separated by commas. While a name is typed,
// the known tags holding it are offered; taking one completes that name and
// leaves the others as typed.
class TagsEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TagsEdit(QWidget* parent = nullptr);

    void setKnownTags(const QStringList& names);
    // The names typed, each once.
    QStringList tags() const;
    void setTags(const QStringList& names);

private:
    // The text with the name being typed replaced by the one taken.
    void takeCompletion(const QString& name);

    QStringListModel* m_known;
};
