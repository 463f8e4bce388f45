#include "Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace varnix {

namespace {

const QString TranslationFolder = u":/i18n"_s;
const QString TranslationPrefix = u"varnix-tool_"_s;

// "de_CH.UTF-8@euro" and "de-CH" both become "de-ch".
QString normalised(const QString& language) {
    QString name = language.section(u'.', 0, 0).section(u'@', 0, 0).toLower();
    name.replace(u'_', u'-');
    return name;
}

} // namespace

QString chooseLanguage(const QStringList& uiLanguages, const QStringList& available) {
    for (const QString& wanted : uiLanguages) {
        const QString name = normalised(wanted);
        const QString language = name.section(u'-', 0, 0);
        if (language.isEmpty()) {
            continue;
        }
        // The texts are written in English: an English wish is granted without a translation.
        if (language == u"en"_s || language == u"c"_s || language == u"posix"_s) {
            return {};
        }
        for (const QString& candidate : available) {
            if (normalised(candidate) == name) {
                return candidate;
            }
        }
        for (const QString& candidate : available) {
            if (normalised(candidate) == language) {
                return candidate;
            }
        }
    }
    return {};
}

QStringList availableLanguages() {
    QStringList languages;
    const QStringList files =
        QDir(TranslationFolder).entryList({TranslationPrefix + u"*.qm"_s}, QDir::Files);
    for (const QString& file : files) {
        languages.append(file.mid(TranslationPrefix.size()).chopped(3));
    }
    return languages;
}

QString installTranslations(QCoreApplication& app) {
    const QString language = chooseLanguage(QLocale().uiLanguages(), availableLanguages());
    if (language.isEmpty()) {
        return {};
    }
    auto* own = new QTranslator(&app);
    if (!own->load(TranslationPrefix + language, TranslationFolder)) {
        delete own;
        return {};
    }
    QCoreApplication::installTranslator(own);
    // Qt's own texts: the file dialogs, the standard buttons, the command line's help. Missing
    // on a system without Qt's translations; our texts are German all the same.
    auto* qt = new QTranslator(&app);
    if (qt->load(u"qtbase_"_s + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    } else {
        delete qt;
    }
    return language;
}

} // namespace varnix
