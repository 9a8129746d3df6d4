/*
 * Declares a dialog that is given a PageSetup on construction and hands back an edited copy
 * through pageSetup(). It holds a paper combo box, two orientation buttons and four margin spin
 * boxes, which are made through addMargin.
 */
#pragma once

#include "reports/PageSetup.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QRadioButton;

// Paper, orientation and margins of a report, before it is built again.
class PageSetupDialog : public QDialog {
    Q_OBJECT

public:
    explicit PageSetupDialog(const PageSetup& setup, QWidget* parent = nullptr);

    PageSetup pageSetup() const;

private:
    QDoubleSpinBox* addMargin(const QString& name, const QString& caption, double units);

    PageSetup m_setup;
    QComboBox* m_paper;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
    QDoubleSpinBox* m_left = nullptr;
    QDoubleSpinBox* m_top = nullptr;
    QDoubleSpinBox* m_right = nullptr;
    QDoubleSpinBox* m_bottom = nullptr;
    QGridLayout* m_margins;
};
