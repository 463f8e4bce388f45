#include "FileDialogs.h"

#include "Cards.h"
#include "Desktop.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTreeView>
#include <QUrl>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace varnix {

namespace {

const QString DefaultFileName = u"flarmcfg.txt"_s;

// A part of Qt's own file dialog, found by the name Qt gives it inside: Qt does not promise these
// names, so one that a newer Qt dropped is reported, and what needed the part is left undone.
template <typename Part> Part* dialogPart(const QFileDialog& dialog, const QString& name) {
    auto* part = dialog.findChild<Part*>(name);
    if (part == nullptr) {
        qWarning("varnix-tool: the file dialog has no %s %s", Part::staticMetaObject.className(),
                 qPrintable(name));
    }
    return part;
}
// Shown as "flarmcfg.txt" and "*.*"; on Linux a name without a dot is a file as well, so the
// second filter's pattern is "*".
const QStringList FileNameFilters{u"flarmcfg.txt (flarmcfg.txt)"_s, u"*.* (*)"_s};

CardSafeFileDialog* makeFileDialog(QWidget* owner, const QString& name,
                                   QFileDialog::AcceptMode mode) {
    // Named explicitly, the folder is not the one that Qt shares among new dialogs: each dialog
    // remembers for itself.
    auto* dialog = new CardSafeFileDialog(owner, QString(), QDir::homePath());
    dialog->setObjectName(name);
    // Qt's own dialog on every desktop: it lists the cards, and it keeps nothing between runs,
    // where GNOME's would record the files in the user's recent list.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    // The open dialog takes a name that does not exist; the load then says so.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(FileNameFilters);
    // Qt sizes the Size, Type and Date columns for short samples and lets Date take what is
    // left, so a file's size and type were cut. They take their contents' width and the name
    // what remains, in a dialog wide enough for all of them in the desktop's language.
    if (auto* files = dialogPart<QTreeView>(*dialog, u"treeView"_s)) {
        QHeaderView* header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column) {
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
    dialog->resize(std::max(dialog->width(), dialog->fontMetrics().averageCharWidth() * 130),
                   dialog->height());
    return dialog;
}

// The cards join the dialog's usual places; cards gone since the dialog was last shown leave
// them. A place that the user added stays.
void showCardsAmongPlaces(QFileDialog* dialog, const QStringList& cards) {
    const char* const Shown = "varnixCardPlaces";
    const QList<QUrl> shownBefore = dialog->property(Shown).value<QList<QUrl>>();
    QList<QUrl> places;
    for (const QUrl& place : dialog->sidebarUrls()) {
        if (!shownBefore.contains(place)) {
            places.append(place);
        }
    }
    QList<QUrl> cardPlaces;
    for (const QString& card : cards) {
        const QUrl place = QUrl::fromLocalFile(card);
        if (!places.contains(place)) {
            cardPlaces.append(place);
        }
    }
    dialog->setSidebarUrls(places + cardPlaces);
    dialog->setProperty(Shown, QVariant::fromValue(cardPlaces));
}

// The dialog names the chosen filter as it shows it, but selects a filter only by its whole text.
QString chosenNameFilter(const QFileDialog& dialog) {
    const QString shown = dialog.selectedNameFilter();
    const QStringList filters = dialog.nameFilters();
    for (const QString& filter : filters) {
        if (filter == shown || filter.startsWith(shown + u" ("_s)) {
            return filter;
        }
    }
    return filters.value(0);
}

bool isDefaultName(const QString& fileName) {
    return QFileInfo(fileName).fileName().compare(DefaultFileName, Qt::CaseInsensitive) == 0;
}

} // namespace

CardSafeFileDialog::CardSafeFileDialog(QWidget* parent, const QString& caption,
                                       const QString& directory)
    : QFileDialog(parent, caption, directory) {
    if (auto* name = dialogPart<QLineEdit>(*this, u"fileNameEdit"_s)) {
        name->installEventFilter(this);
    }
}

QString CardSafeFileDialog::pathOf(const QString& typed) const {
    QString name = typed;
    if (name == u"~"_s || name.startsWith(u"~/"_s)) {
        name = QDir::homePath() + name.mid(1);
    } else if (!QDir::isAbsolutePath(name)) {
        // directory() is the folder the dialog shows, as a path: Qt keeps it without asking it.
        name = QDir(directory().absolutePath()).filePath(name);
    }
    return QDir::cleanPath(name);
}

bool CardSafeFileDialog::onSilentCard(const QString& typed) const {
    return !Desktop::silentCard(pathOf(typed)).isEmpty() ||
           !Desktop::silentCard(directory().absolutePath()).isEmpty();
}

void CardSafeFileDialog::accept() {
    const auto* edit = dialogPart<QLineEdit>(*this, u"fileNameEdit"_s);
    const QString typed = edit != nullptr ? edit->text() : QString();
    if (onSilentCard(typed)) {
        confirmed_ = pathOf(typed);
        QDialog::accept();
        return;
    }
    confirmed_.clear();
    QFileDialog::accept();
    if (result() == QDialog::Accepted) {
        confirmed_ = selectedFiles().value(0);
    }
}

// The field's text as the key would leave it; keys that change no text pass as they are.
bool CardSafeFileDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr || event->type() != QEvent::KeyPress) {
        return QFileDialog::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    QString text = edit->text();
    qsizetype start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    qsizetype length = edit->hasSelectedText() ? edit->selectedText().size() : 0;
    QString inserted;
    if (key->matches(QKeySequence::Paste)) {
        inserted = QGuiApplication::clipboard()->text();
    } else if (key->matches(QKeySequence::Cut)) {
        // The selection goes.
    } else if (key->key() == Qt::Key_Backspace) {
        if (length == 0 && start > 0) {
            --start;
            length = 1;
        }
    } else if (key->key() == Qt::Key_Delete) {
        length = length == 0 && start < text.size() ? 1 : length;
    } else if (!key->text().isEmpty() && key->text().front().isPrint()) {
        inserted = key->text();
    } else {
        return QFileDialog::eventFilter(watched, event);
    }
    if (onSilentCard(text.replace(start, length, inserted))) {
        Desktop::beep();
        return true;
    }
    return QFileDialog::eventFilter(watched, event);
}

QString savePlaceAfterLoad(const QString& loaded, const QString& loadedCard,
                           const QStringList& cards) {
    if (isDefaultName(loaded) || !loadedCard.isEmpty()) {
        return loaded;
    }
    const QString folder = cards.size() == 1 ? cards.constFirst() : QFileInfo(loaded).path();
    return QDir(folder).filePath(DefaultFileName);
}

// Before the user has confirmed a dialog it starts on the card, if there is exactly one.
QString cardOrHome(const QStringList& cards) {
    return cards.size() == 1 ? cards.constFirst() : QDir::homePath();
}

ConfigFileDialog::ConfigFileDialog(QWidget* owner, QString objectName, QFileDialog::AcceptMode mode)
    : owner_(owner), objectName_(std::move(objectName)), mode_(mode),
      nameFilter_(FileNameFilters.first()) {}

QString ConfigFileDialog::choose(const QStringList& cards, const QString& startFolder) {
    if (dialog_ == nullptr) {
        dialog_ = makeFileDialog(owner_, objectName_, mode_);
    }
    CardSafeFileDialog* dialog = dialog_;
    showCardsAmongPlaces(dialog, cards);
    QString proposal =
        fileName_.isEmpty() ? QDir(startFolder).filePath(DefaultFileName) : fileName_;
    // A card taken out leaves its empty mount folder behind, where a save would land on the
    // system's disk: the same name on the card mounted now instead, else at home. Asked of the
    // mount table, not of the folder.
    if (!fileName_.isEmpty() && !card_.isEmpty() &&
        Desktop::mountedCardHolding(fileName_) != card_) {
        proposal = QDir(cardOrHome(cards)).filePath(QFileInfo(fileName_).fileName());
    }
    // The dialog would wait for a card that does not answer: the same name at home instead. It
    // looks for the name in the folder it shows as soon as its filter changes, so it leaves a
    // card's folder first.
    if (inSilentFolder(proposal)) {
        proposal = QDir::home().filePath(QFileInfo(proposal).fileName());
    }
    dialog->setDirectory(QFileInfo(proposal).path());
    // The "Look in" list would ask each folder of its history as it opens.
    QStringList history = dialog->history();
    history.removeIf([](const QString& folder) { return inSilentFolder(folder); });
    dialog->setHistory(history);
    // What the user did in a cancelled dialog is forgotten.
    dialog->selectNameFilter(nameFilter_);
    dialog->selectFile(proposal);
    // An existing file proposed stays selected in the list, and the dialog returns the list's
    // selection before the name in its field: a name put there without the focus (by an
    // assistive tool, say) would lose to the proposal. The field alone holds the choice.
    if (auto* list = dialogPart<QAbstractItemView>(*dialog, u"listView"_s)) {
        list->selectionModel()->clearSelection();
    }
    const QString fileName = Desktop::chooseFile(*dialog);
    if (!fileName.isEmpty()) {
        fileName_ = fileName;
        card_ = Desktop::mountedCardHolding(fileName);
        nameFilter_ = chosenNameFilter(*dialog);
    }
    // Confirmed while the name's completion list shows, the dialog closes and leaves the list
    // open over the window, where it takes the user's next click to close itself. Closed only
    // now: closing it completes the name in the field, which must not change the choice.
    const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
    for (const QLineEdit* edit : edits) {
        if (edit->completer() != nullptr) {
            edit->completer()->popup()->hide();
        }
    }
    // Closed, the dialog still follows its folder and asks for the name in its field, now and as
    // it opens next, before the proposal replaces them: on a card that may stop meanwhile. It
    // waits at home, with an empty field.
    dialog->setDirectory(QDir::homePath());
    if (auto* name = dialogPart<QLineEdit>(*dialog, u"fileNameEdit"_s)) {
        name->clear();
    }
    return fileName;
}

void ConfigFileDialog::propose(const QString& fileName) {
    propose(fileName, Desktop::mountedCardHolding(fileName));
}

void ConfigFileDialog::propose(const QString& fileName, const QString& card) {
    fileName_ = fileName;
    card_ = card;
    nameFilter_ = FileNameFilters.value(isDefaultName(fileName) ? 0 : 1);
}

QString droppedFile(const QMimeData* data) {
    const QList<QUrl> urls = data != nullptr ? data->urls() : QList<QUrl>();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) {
        return {};
    }
    const QString fileName = urls.constFirst().toLocalFile();
    // Asking a card that does not answer whether this is a file would wait as long as the card;
    // the load names the card instead.
    if (!Desktop::silentCard(fileName).isEmpty()) {
        return fileName;
    }
    return QFileInfo(fileName).isFile() ? fileName : QString();
}

} // namespace varnix
