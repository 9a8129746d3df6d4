#pragma once

#include <QTimeEdit>

class TClientDataset;
class TFieldLink;

// A time of day bound to a time field, typed without spin buttons in the
// locale's short time format; a null field shows midnight.
class TDBTimeEdit : public QTimeEdit {
    Q_OBJECT

public:
    TDBTimeEdit(TClientDataset* dataset, const QString& field, QWidget* parent = nullptr);
    TFieldLink* fieldLink() const { return m_link; }

protected:
    bool focusNextPrevChild(bool next) override;

private:
    QTime shownTime() const;

    TFieldLink* m_link;
};
