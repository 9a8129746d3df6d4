#pragma once

#include <QCheckBox>
#include <QVariant>

class TClientDataset;
class TFieldLink;

// A check box bound to a flag field: ticked stores checkedValue, unticked
// uncheckedValue ("Y" and "N" unless given). Any other stored value shows unticked.
class TDBCheckBox : public QCheckBox {
    Q_OBJECT

public:
    TDBCheckBox(TClientDataset* dataset, const QString& field, const QString& text,
                QWidget* parent = nullptr, const QVariant& checkedValue = QStringLiteral("Y"),
                const QVariant& uncheckedValue = QStringLiteral("N"));
    TFieldLink* fieldLink() const { return m_link; }

private:
    TFieldLink* m_link;
};
