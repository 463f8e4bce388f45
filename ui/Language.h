#pragma once

// The language the program speaks: the first of the user's UI languages that it has a
// translation for, unless English (the language its texts are written in) comes first.

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace varnix {

// Of uiLanguages (as QLocale::uiLanguages gives them, "de-CH", or as the environment spells
// them, "de_CH.UTF-8"), the first that available holds, by its whole name or its language
// alone; empty when none does or English, C or POSIX comes first.
QString chooseLanguage(const QStringList& uiLanguages, const QStringList& available);

// The languages the program carries a translation for.
QStringList availableLanguages();

// Loads the program's translation and Qt's own for the language chosen from the desktop's
// languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) and installs them in app. Returns the
// language, empty for English.
QString installTranslations(QCoreApplication& app);

} // namespace varnix
