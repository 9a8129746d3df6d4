/*
 * Attaches to a database through the client library with a parameter block built here. The block
 * holds the version item, then the user name and the password, each as an item, a one-byte length
 * and the UTF-8 bytes, then the caller's items as they are given. On failure it returns 0 and puts
 * the engine's message into error.
 */
#include "dataset/DirectAttach.h"

#include "dataset/FirebirdErrorText.h"

isc_db_handle AttachDirectly(const DatabaseConnection& database, const QByteArray& parameters,
                             QString& error) {
    QByteArray dpb;
    const auto addText = [&dpb](char item, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        dpb.append(item).append(char(bytes.size())).append(bytes);
    };
    dpb.append(char(isc_dpb_version1));
    addText(char(isc_dpb_user_name), database.user);
    addText(char(isc_dpb_password), database.password);
    dpb.append(parameters);
    const QByteArray path = database.location.toUtf8();
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    if (isc_attach_database(status, short(path.size()), path.constData(), &db, short(dpb.size()),
                            dpb.constData())) {
        error = FirebirdErrorText(status);
        return 0;
    }
    return db;
}
