#pragma once

#include "dataset/TextLimit.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>

class TClientDataset;

// Ties one control to one field of a dataset's current row. The control shows the
// field whenever the row moves, opens, is cancelled or the field is set in code;
// a change of the control's value that the link did not make itself is an edit:
// it puts the dataset into editing (an empty dataset starts an insert) and
// writes the value into the row at once, so it is there when the row is posted.
// A control that only reads back what it shows (a time edit taking its own text
// again on Enter) leaves the row alone: the getter gives the value at the
// precision the control shows, and an unchanged value is no edit. A text longer
// than its column holds (an item picked from a list, not typed) is cut to fit
// and shown so: the row never holds what the table would refuse.
class TFieldLink : public QObject {
    Q_OBJECT

public:
    using Getter = std::function<QVariant()>;
    using Setter = std::function<void(const QVariant&)>;

    // The link is a child of the control; getter and setter read and show its value.
    TFieldLink(TClientDataset* dataset, const QString& field, QObject* control, Getter getter,
               Setter setter);

    TClientDataset* dataset() const;
    QString field() const { return m_field; }

    // Calls apply with how much text the field's column holds whenever the
    // dataset opens, so a text control can refuse more.
    void onTextLimit(const std::function<void(const TextLimit&)>& apply);

    // The control's value changed; connect every change signal of the control here.
    void controlChanged();
    // Shows the field's value of the current row (null when there is none).
    void load();

private:
    void fieldChanged(const QString& field);

    QPointer<TClientDataset> m_dataset;
    QString m_field;
    Getter m_getter;
    Setter m_setter;
    QVariant m_shown; // the getter's value when the link last showed or wrote the field
    bool m_loading = false;
    bool m_writing = false;
};
