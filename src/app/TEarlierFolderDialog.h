#pragma once

#include <QDialog>

// Asked at the first start of an installed program when the person ran a
// program folder before: move its database into their own data folder, keep
// using it where it is, start without it, or quit.
class TEarlierFolderDialog : public QDialog {
    Q_OBJECT

public:
    enum Choice { Move, KeepThere, StartWithout, Quit };

    TEarlierFolderDialog(const QString& database, const QString& dataFolder, bool moves,
                         QWidget* parent = nullptr);

    // Quit as well when the dialog was closed without a choice.
    Choice Chosen() const { return m_choice; }

private:
    Choice m_choice = Quit;
};
