// Linked into every window test: a DesktopTestMode that ends with answers no box or file dialog
// asked for fails the test it ended in, wherever the test kept it. A test that failed on the way
// already has its own message; this one would only add noise.

#include "desktop/Desktop.h"

#include <QTest>

namespace {

void failCurrentTest(const char* message) {
    if (QTest::currentTestFunction() == nullptr) {
        qFatal("%s", message);
    }
    if (!QTest::currentTestFailed()) {
        QTest::qFail(message, __FILE__, __LINE__);
    }
}

[[maybe_unused]] const bool installed =
    (varnix::DesktopTestMode::setUnusedAnswersHandler(&failCurrentTest), true);

} // namespace
