#include "desktop/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace varnix {

void installTranslations(QCoreApplication& app) {
    // English has a file of its own (its plural forms only), so that a desktop listing English
    // before German gets English; it is also the one taken where the program speaks none of the
    // desktop's languages (C, POSIX, French), since its texts that count need its plural forms.
    auto* own = new QTranslator(&app);
    if (!own->load(QLocale(), u"varnix-tool"_s, u"_"_s, u":/i18n"_s) &&
        !own->load(u"varnix-tool_en"_s, u":/i18n"_s)) {
        delete own;
        return;
    }
    QCoreApplication::installTranslator(own);
    // Qt's own texts (the file dialogs, the standard buttons, the command line's help) in the
    // language just chosen, not in one further up the desktop's list that the program lacks.
    // Missing on a system without Qt's translations; the program's texts stand all the same.
    auto* qt = new QTranslator(&app);
    if (qt->load(QLocale(own->language()), u"qtbase"_s, u"_"_s,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    } else {
        delete qt;
    }
}

} // namespace varnix
