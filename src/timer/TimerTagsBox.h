#pragma once

#include <QStringList>
#include <QWidget>

class TagsEdit;

// The tags of the run being timed, or of the next one when none is: typed
// before Start they go with the run, and changed while it runs they change it.
class TimerTagsBox : public QWidget {
    Q_OBJECT

public:
    explicit TimerTagsBox(QWidget* parent);

    TagsEdit* Edit() const { return m_edit; }
    QStringList Tags() const;
    void SetTags(const QStringList& tags);
    // Reads the tags offered while typing again; a failed read offers none.
    void ReadKnownTags();

signals:
    void tagsChanged();

private:
    TagsEdit* m_edit;
};
