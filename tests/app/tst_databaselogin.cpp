/*
 * Tests how the program database is opened. A file opens without a password, and a server login
 * takes the password from the secret store or asks for it. Each test swaps in a map-backed secret
 * store with FakeSecrets, which restores the previous store when it goes out of scope. Dialogs and
 * message boxes are answered through ModalQueue and MessageQueue. The global options point at a
 * fresh TProgramOptions for each test.
 */
#include "app/DatabaseLogin.h"
#include "app/TServerPasswordDialog.h"
#include "base/ProgramDatabase.h"
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "dataset/DatabaseError.h"
#include "platform/SecretStore.h"
#include "support/MessageQueue.h"
#include "support/ModalQueue.h"
#include "support/TestProgramFolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTest>

#include <memory>

// The desktop's secret store as a map, with every write kept.
class FakeSecrets {
public:
    // SetSecretStore returns the store it replaces, which is kept so the destructor can put it
    // back.
    FakeSecrets()
        : m_previous(SetSecretStore({[this](const QString& key) -> std::optional<QString> {
                                         // A missing key gives nullopt, so the code under test can
                                         // tell "not kept" apart from a kept empty string.
                                         if (!m_secrets.contains(key))
                                             return std::nullopt;
                                         return m_secrets.value(key);
                                     },
                                     [this](const QString& key, const QString& secret) {
                                         m_secrets.insert(key, secret);
                                         // Every write is counted, so a test can check that
                                         // nothing was stored.
                                         ++writes;
                                         return true;
                                     }})) {}
    ~FakeSecrets() { SetSecretStore(m_previous); }

    QMap<QString, QString> m_secrets;
    int writes = 0;

private:
    SecretStore m_previous;
};

class TestDatabaseLogin : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    // init points the global options at this object; cleanup clears that pointer before destroying
    // the object.
    std::unique_ptr<TProgramOptions> m_options;

    void useServer(const QString& location, const QString& user) {
        m_options->DatabaseServer = location;
        m_options->DatabaseUser = user;
    }

    static QString key() {
        // Builds the key as user@location from ProgramDatabase(), so the tests can fill the store
        // in before opening.
        return ProgramDatabase().user + QLatin1Char('@') + ProgramDatabase().location;
    }

private slots:
    void init() {
        m_folder = std::make_unique<TestProgramFolder>();
        m_options = std::make_unique<TProgramOptions>();
        options = m_options.get();
    }

    void cleanup() {
        options = nullptr;
        m_options.reset();
        m_folder.reset();
        // The server password is cleared between tests, because one test checks ServerPassword
        // afterwards.
        SetServerPassword(QString());
    }

    // A file needs no password and asks for none.
    void aFileOpensWithoutAsking() {
        if (!TestProgramFolder::serverFolder().isEmpty())
            QSKIP("The folder's database is on the test server.");
        // An empty location and user mean the database is a file.
        useServer(QString(), QString());
        FakeSecrets secrets;
        std::unique_ptr<TdmData> data(OpenProgramDatabase(nullptr));
        QVERIFY(data->Connection().isOpen());
        QCOMPARE(secrets.writes, 0);
    }

    // With no password kept, the person is asked; giving up opens nothing.
    void noKeptPasswordAsksAndCancelEnds() {
        // The same location is used by the other tests where nothing answers.
        useServer(QStringLiteral("127.0.0.1/1:/srv/quorvane.fdb"), QStringLiteral("anna"));
        FakeSecrets secrets;
        ModalQueue dialogs;
        // The one expected dialog is checked for its type and hidden password entry, then
        // cancelled.
        dialogs.add([](QDialog& dialog) {
            QVERIFY(qobject_cast<TServerPasswordDialog*>(&dialog));
            QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("PasswordEdit"))->echoMode() ==
                    QLineEdit::Password);
            dialog.reject();
        });
        QCOMPARE(OpenProgramDatabase(nullptr), nullptr);
        QCOMPARE(secrets.writes, 0);
    }

    // A server nobody answers at: said in words, another try offered, and the
    // kept password tried again without asking.
    void anUnreachableServerIsSaidAndOfferedAgain() {
        useServer(QStringLiteral("127.0.0.1/1:/srv/quorvane.fdb"), QStringLiteral("anna"));
        FakeSecrets secrets;
        secrets.m_secrets.insert(key(), QStringLiteral("kept"));
        MessageQueue messages;
        // The answers are used in order: Yes to the first message, NoAnswerButton to the second.
        messages.answer(YesButton);
        messages.answer(NoAnswerButton);
        try {
            // The delete runs only if the open wrongly succeeds.
            delete OpenProgramDatabase(nullptr);
            QFAIL("opened a server that is not there");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.message().contains(QLatin1String("network request")),
                     qPrintable(e.message()));
        }
        // Exactly two messages must have been shown: the unreachable server and the offer to try
        // again.
        QCOMPARE(messages.shown().size(), 2);
        QVERIFY2(messages.shown().first().text.contains(QLatin1String("cannot be reached")),
                 qPrintable(messages.shown().first().text));
        // The kept password is still the one in use, so the retry did not ask for another.
        QCOMPARE(ServerPassword(), QStringLiteral("kept"));
    }

    // On a real server: a kept password the server refuses asks for another,
    // saying why; the one it takes is kept in the store.
    void aRefusedLoginAsksAgainAndKeepsTheRightOne() {
        if (TestProgramFolder::serverFolder().isEmpty())
            QSKIP("Needs the test server (scripts/test-server.sh).");
        // The test folder's own server connection supplies the real location, user and password.
        const DatabaseConnection server = m_folder->database();
        useServer(server.location, server.user);
        FakeSecrets secrets;
        // A wrong password is stored first, so the server refuses it and the dialog opens.
        secrets.m_secrets.insert(key(), QStringLiteral("wrong"));
        ModalQueue dialogs;
        dialogs.add([&server](QDialog& dialog) {
            const auto* problem = dialog.findChild<QLabel*>(QStringLiteral("Problem"));
            // The dialog must explain the refusal before the right password is typed in.
            QVERIFY(problem && problem->text().contains(QLatin1String("refused the login")));
            dialog.findChild<QLineEdit*>(QStringLiteral("PasswordEdit"))->setText(server.password);
            dialog.accept();
        });
        std::unique_ptr<TdmData> data(OpenProgramDatabase(nullptr));
        QVERIFY(data->Connection().isOpen());
        // The accepted password replaces the wrong one under the same key.
        QCOMPARE(secrets.m_secrets.value(key()), server.password);
    }

    // The command line has nobody to ask: a password not kept is said so.
    void unattendedNeedsAKeptPassword() {
        // No secret is stored, and the unattended open has no dialog to ask with.
        useServer(QStringLiteral("127.0.0.1/1:/srv/quorvane.fdb"), QStringLiteral("anna"));
        FakeSecrets secrets;
        try {
            delete OpenProgramDatabaseUnattended();
            QFAIL("opened without a password");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.message().contains(QLatin1String("password store")),
                     qPrintable(e.message()));
        }
    }
};

// Runs this class's slots as a QtTest program.
QTEST_MAIN(TestDatabaseLogin)
#include "tst_databaselogin.moc"
