// Linked into every window test: the test speaks the language that the environment asks for, as
// the program does, so that a run with LANGUAGE=de shows the windows in German.

#include "desktop/Language.h"

#include <QCoreApplication>

namespace {

void speakTheDesktopLanguage() {
    varnix::installTranslations(*QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(speakTheDesktopLanguage)
