#pragma once

#include <QString>

#include <functional>
#include <optional>

// The desktop's secret store (the keyring, through QtKeychain): this program's
// passwords by key. A store that does not answer within a few seconds, or
// none at all (no session bus, as under Xvfb), reads nothing and writes
// nothing: the caller then asks the person.
struct SecretStore {
    std::function<std::optional<QString>(const QString& key)> read;
    std::function<bool(const QString& key, const QString& secret)> write;
};

std::optional<QString> ReadSecret(const QString& key);
bool WriteSecret(const QString& key, const QString& secret);

// Puts another store in place, as tests do; returns the one it replaces.
SecretStore SetSecretStore(SecretStore store);
