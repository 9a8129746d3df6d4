#include "platform/SecretStore.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

const QString Service = QStringLiteral("Quorvane Time Tracker Pro");
constexpr int AnswerWithinMs = 5000;

// Runs the job to its end, or gives up on a store that does not answer.
bool finished(QKeychain::Job& job) {
    job.setAutoDelete(false);
    bool done = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&done, &loop] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(AnswerWithinMs, &loop, &QEventLoop::quit);
    job.start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done && job.error() == QKeychain::NoError;
}

SecretStore keychain() {
    return {[](const QString& key) -> std::optional<QString> {
                QKeychain::ReadPasswordJob job(Service);
                job.setKey(key);
                if (!finished(job))
                    return std::nullopt;
                return job.textData();
            },
            [](const QString& key, const QString& secret) {
                QKeychain::WritePasswordJob job(Service);
                job.setKey(key);
                job.setTextData(secret);
                return finished(job);
            }};
}

SecretStore& store() {
    static SecretStore current = keychain();
    return current;
}

} // namespace

std::optional<QString> ReadSecret(const QString& key) {
    return store().read(key);
}

bool WriteSecret(const QString& key, const QString& secret) {
    return store().write(key, secret);
}

SecretStore SetSecretStore(SecretStore replacement) {
    return std::exchange(store(), std::move(replacement));
}
