#include "support/TestServer.h"

#include <QProcess>
#include <QTest>

namespace {

bool runScript(const char* function) {
    return QProcess::execute(
               QStringLiteral("bash"),
               {QStringLiteral("-c"),
                QStringLiteral(". %1/scripts/firebird-server.sh && %2")
                    .arg(QStringLiteral(QUORVANE_SOURCE_DIR), QLatin1String(function))}) == 0;
}

} // namespace

ServerOutage::ServerOutage() {
    if (!runScript("fb_stop"))
        QTest::qFail("the test server did not stop", __FILE__, __LINE__);
}

ServerOutage::~ServerOutage() {
    End();
}

void ServerOutage::End() {
    if (std::exchange(m_over, true))
        return;
    if (!runScript("fb_start"))
        QTest::qFail("the test server did not start again", __FILE__, __LINE__);
}
