#pragma once

#include <QGroupBox>

#include <optional>

class QLineEdit;
class QRadioButton;
class QSpinBox;
class TProgramOptions;

// Where the database is, in the options dialog: the file on this computer, or
// a database on a Firebird server (host, port, database path or alias, user).
// The password is never an option: it is asked for when the program starts.
class TDatabaseLocationGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit TDatabaseLocationGroup(QWidget* parent = nullptr);

    void Show(const TProgramOptions& options);
    // Why the choice cannot be kept (a server with no host or database), if so.
    std::optional<QString> Problem() const;
    void Store(TProgramOptions& options) const;

    QRadioButton* OnThisComputer;
    QRadioButton* OnServer;
    QLineEdit* ServerHost;
    QSpinBox* ServerPort; // 0: the server's standard port
    QLineEdit* ServerDatabase;
    QLineEdit* ServerUser;

private:
    void EnableServerFields();
};
