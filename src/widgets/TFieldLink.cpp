/*
 * Moves one field between a dataset's current row and a control through the getter and setter
 * closures. Dataset signals call load, which shows the field with m_loading set so the control's
 * change signal is not taken as an edit. controlChanged writes into the row with m_writing set so
 * that the echoing rowChanged or fieldChanged does not load the value back. m_shown keeps the last
 * value shown or written, so re-reading an equal value writes nothing.
 */
#include "widgets/TFieldLink.h"

#include "dataset/TClientDataset.h"

#include <QScopedValueRollback>

TFieldLink::TFieldLink(TClientDataset* dataset, const QString& field, QObject* control,
                       Getter getter, Setter setter)
    : QObject(control), m_dataset(dataset), m_field(field), m_getter(std::move(getter)),
      m_setter(std::move(setter)) {
    for (auto signal :
         {&TClientDataset::afterOpen, &TClientDataset::afterClose, &TClientDataset::afterScroll,
          &TClientDataset::afterCancel, &TClientDataset::rowsReset})
        connect(dataset, signal, this, &TFieldLink::load);
    connect(dataset, &TClientDataset::rowChanged, this, &TFieldLink::load);
    connect(dataset, &TClientDataset::fieldChanged, this, &TFieldLink::fieldChanged);
    load();
}

TClientDataset* TFieldLink::dataset() const {
    return m_dataset;
}

void TFieldLink::load() {
    if (m_writing || !m_dataset)
        return;
    const bool hasRow = m_dataset->active() && m_dataset->position() >= 0;
    const QVariant value = hasRow ? m_dataset->value(m_field) : QVariant();
    QScopedValueRollback loading(m_loading, true);
    m_setter(value);
    m_shown = m_getter();
}

void TFieldLink::onTextLimit(const std::function<void(const TextLimit&)>& apply) {
    connect(m_dataset, &TClientDataset::afterOpen, this,
            [this, apply] { apply(m_dataset->textLimit(m_field)); });
}

void TFieldLink::fieldChanged(const QString& field) {
    if (field.compare(m_field, Qt::CaseInsensitive) == 0)
        load();
}

void TFieldLink::controlChanged() {
    if (m_loading || !m_dataset || !m_dataset->active())
        return;
    QVariant value = m_getter();
    if (value == m_shown)
        return;
    const TextLimit limit = m_dataset->textLimit(m_field);
    // A string longer than the column is cut and shown through the setter, with m_loading set so
    // the resulting change signal is ignored. It is then read back so that m_shown and the row
    // match the text on screen.
    if (value.typeId() == QMetaType::QString && !limit.fits(value.toString())) {
        QScopedValueRollback loading(m_loading, true);
        m_setter(limit.cut(value.toString()));
        value = m_getter();
    }
    QScopedValueRollback writing(m_writing, true);
    m_shown = value;
    m_dataset->edit();
    m_dataset->setValue(m_field, value);
}
