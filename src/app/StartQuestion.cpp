#include "app/StartQuestion.h"

#include "app/TIcons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace StartQuestion {

QLabel* Text(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

QLabel* Path(const QString& path, const char* objectName) {
    // A long path wraps after its separators.
    auto* label = Text(QDir::toNativeSeparators(path));
    label->setObjectName(QLatin1String(objectName));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setContentsMargins(12, 0, 0, 0);
    return label;
}

QPushButton* AddChoice(QDialog& dialog, QDialogButtonBox& buttons, const char* objectName,
                       const QString& text, int role, const std::function<void()>& chosen) {
    const auto buttonRole = QDialogButtonBox::ButtonRole(role);
    QPushButton* button = buttons.addButton(text, buttonRole);
    button->setObjectName(QLatin1String(objectName));
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, chosen, buttonRole] {
        chosen();
        dialog.done(buttonRole == QDialogButtonBox::RejectRole ? QDialog::Rejected
                                                               : QDialog::Accepted);
    });
    return button;
}

void LayOut(QDialog& dialog, const QString& heading, const QList<QWidget*>& rows,
            QDialogButtonBox* buttons) {
    dialog.setWindowTitle(QStringLiteral("Quorvane Time Tracker Pro"));
    auto* picture = new QLabel;
    picture->setPixmap(TIcons::Get(TIcon::Application).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);
    auto* title = new QLabel(heading);
    title->setObjectName(QStringLiteral("Heading"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    title->setFont(big);

    auto* layout = new QGridLayout(&dialog);
    layout->setContentsMargins(20, 20, 20, 12);
    layout->setHorizontalSpacing(18);
    layout->setVerticalSpacing(8);
    layout->addWidget(picture, 0, 0, int(rows.size()) + 1, 1);
    layout->addWidget(title, 0, 1);
    for (int row = 0; row < rows.size(); ++row)
        layout->addWidget(rows[row], row + 1, 1);
    layout->setRowMinimumHeight(int(rows.size()) + 1, 12);
    layout->addWidget(buttons, int(rows.size()) + 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
}

} // namespace StartQuestion
