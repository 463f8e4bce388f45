#include "WindowTitle.h"

#include <QFileInfo>

namespace varnix {

using namespace Qt::StringLiterals;

QString windowTitle(const QString& caption, const QString& fileName, const QString& card) {
    if (fileName.isEmpty()) {
        return caption + u"[*]"_s;
    }
    // Qt shows "[*]" as the mark; doubled, a name shows it as written.
    const auto escaped = [](QString text) { return text.replace(u"[*]"_s, u"[*][*]"_s); };
    const QFileInfo file(fileName);
    const QString place = QFileInfo(card.isEmpty() ? file.path() : card).fileName();
    QString title = caption + u" \u2013 "_s + escaped(file.fileName()) + u"[*]"_s;
    if (!place.isEmpty()) {
        title += u" ("_s + escaped(place) + u')';
    }
    return title;
}

} // namespace varnix
