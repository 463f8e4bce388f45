#pragma once

// The language the program speaks: the first of the desktop's languages that it has a
// translation for, English among them.

class QCoreApplication;

namespace varnix {

// Installs in app the program's translation for the first of the desktop's languages
// (QLocale::uiLanguages: LANGUAGE, else LC_ALL, LC_MESSAGES or LANG) that it has one for, and
// Qt's own for the same language. Without one the texts stay as written, in English.
void installTranslations(QCoreApplication& app);

} // namespace varnix
