#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace varnix {

// Before the user has confirmed a dialog it starts on the card, if there is exactly one, else at
// home.
QString cardOrHome(const QStringList& cards);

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
    // from outside the window, such as the command line's.
    void propose(const QString& fileName);

private:
    QWidget* owner_;
    QString objectName_;
    QFileDialog::AcceptMode mode_;
    QFileDialog* dialog_ = nullptr; // owned by owner_
    QString fileName_;              // empty until a file was confirmed
    QString nameFilter_;
};

} // namespace varnix
