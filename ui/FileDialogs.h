#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QMimeData;

namespace varnix {

// The one local file, not a folder, that a drag carries; empty for anything else.
QString droppedFile(const QMimeData* data);

// Before the user has confirmed a dialog it starts on the card, if there is exactly one, else at
// home.
QString cardOrHome(const QStringList& cards);

// Qt's file dialog, which asks the file system about the name as it is confirmed and again for
// selectedFiles(), and about the name in its field as each key changes it: on a card that does not
// answer each would wait as long as the card. Here the name is taken as typed and the card asked
// the timed question first. A card that does not answer closes the dialog with that name
// untouched, for the command to name the card; a key that would put a name on it in the field, or
// change the name while the dialog shows a folder on it, is refused with a beep.
class CardSafeFileDialog : public QFileDialog {
    Q_OBJECT

public:
    CardSafeFileDialog(QWidget* parent, const QString& caption, const QString& directory);

    // The file confirmed when the dialog last closed with Accepted.
    QString confirmed() const { return confirmed_; }
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // typed as a path, as Qt reads the field: joined to the folder shown, "~" as home.
    QString pathOf(const QString& typed) const;
    // Whether typed, or the folder shown, lies on a card that does not answer.
    bool onSilentCard(const QString& typed) const;

    QString confirmed_;
};

// Where a save of the settings loaded from loaded (absolute) belongs: the file itself when it is
// named flarmcfg.txt in any letter case or lay on a card (loadedCard, its card then); for a
// planner's file of another name off the cards, flarmcfg.txt on the card when exactly one of cards
// is mounted, else beside the file.
QString savePlaceAfterLoad(const QString& loaded, const QString& loadedCard,
                           const QStringList& cards);

// The Load or the Save dialog with what it remembers for the run: it proposes what was confirmed
// in it last, with its filter; before that "flarmcfg.txt" in a folder the caller chooses. Qt's own
// dialog, made when first shown, listing the mounted cards among its places and never asking a
// card that does not answer for its proposal.
class ConfigFileDialog {
public:
    // objectName names the dialog for the tests and for assistive tools.
    ConfigFileDialog(QWidget* owner, QString objectName, QFileDialog::AcceptMode mode);

    // Shows the dialog modally and returns the file confirmed in it, or an empty string when it
    // was cancelled; startFolder holds the proposal until a file has been confirmed.
    QString choose(const QStringList& cards, const QString& startFolder);
    // As if fileName had been confirmed in the dialog, under the filter that lists it: a file
    // from outside the window, such as the command line's. card: the card it lies on, if any,
    // which the proposal leaves once that card is no longer mounted; found now when not given.
    void propose(const QString& fileName);
    void propose(const QString& fileName, const QString& card);

private:
    QWidget* owner_;
    QString objectName_;
    QFileDialog::AcceptMode mode_;
    CardSafeFileDialog* dialog_ = nullptr; // owned by owner_
    QString fileName_;                     // empty until a file was confirmed
    QString card_;                         // the card fileName_ lay on, if any
    QString nameFilter_;
};

} // namespace varnix
