// Linked into every test of windows: a dialog shown modally with no test script
// to answer it would wait for a person until the suite's time limit. It fails
// its test at once instead, and is rejected.
#include "platform/ModalSeam.h"

#include <QDialog>
#include <QTest>

namespace {

[[maybe_unused]] const ModalHandler programsOwn = SetModalHandler([](QDialog& dialog) {
    QTest::qFail(qPrintable(QStringLiteral("a dialog nobody answers: ") + dialog.windowTitle()),
                 __FILE__, __LINE__);
    return int(QDialog::Rejected);
});

} // namespace
