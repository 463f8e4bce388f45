#include "window/AircraftAddressHelpForm.h"

#include "desktop/Desktop.h"
#include "look/DesignScale.h"
#include "window/LinkLabel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace varnix {

// Shown as it is and opened as a web address: the page in the pilot's language where the office
// offers it (German, French, Italian), else in English.
QString TAircraftAddressHelpForm::registerAddress() {
    //: The language of the Swiss aircraft register's page: de, fr, it or en.
    QString language = tr("en", "register page language");
    if (!QStringList{u"de"_s, u"fr"_s, u"it"_s, u"en"_s}.contains(language)) {
        language = u"en"_s;
    }
    return u"www.bazl.admin.ch/fachleute/luftfahrzeugregister/index.html?lang="_s + language;
}

TAircraftAddressHelpForm::TAircraftAddressHelpForm(QWidget* owner) : QDialog(owner) {
    setObjectName(u"AircraftAddressHelpForm"_s);
    setWindowTitle(tr("Information"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    const DesignScale scale = DesignScale::ofScreen(screen());
    // No layout: the controls keep their places when the window is resized.
    resize(scale.size({548, 173}));

    const QFont textFont = designFont(TextFontFamily, 15);

    struct LabelRow {
        const char* name;
        int y;
        QString text;
    };
    const LabelRow rows[] = {
        {"Label1", 17,
         tr("The hex-value is printed on the bottom line of your country’s aircraft")},
        {"Label2", 35,
         tr("certificate of registration. Otherwise check with your country’s FAA office.")},
        {"Label3", 60, tr("For Switzerland use the following link or check the last line of the")},
        {"Label4", 79, tr("“Eintragungszeugnis”: ")},
    };
    for (const LabelRow& row : rows) {
        auto* label = new QLabel(row.text, this);
        label->setObjectName(QString::fromLatin1(row.name));
        label->setTextFormat(Qt::PlainText);
        label->setFont(textFont);
        label->move(scale.length(12), scale.length(row.y));
        label->adjustSize();
    }

    auto* link = new LinkLabel(registerAddress(), this);
    link->setObjectName(u"SwitzerlandLink"_s);
    link->setFont(textFont);
    link->move(scale.length(12), scale.length(97));
    link->adjustSize();
    // Tab reaches the link and Return opens it; a click still leaves the focus on Ok.
    link->setTextInteractionFlags(Qt::LinksAccessibleByKeyboard);
    link->setFocusPolicy(Qt::TabFocus);
    connect(link, &LinkLabel::clicked, this, &TAircraftAddressHelpForm::SwitzerlandLinkClick);
    SwitzerlandLink = link;

    Button1 = new QPushButton(tr("&Ok"), this);
    Button1->setObjectName(u"Button1"_s);
    Button1->setFont(designFont(ButtonFontFamily, 13));
    Button1->setGeometry(scale.rect({208, 140, 75, 25}));
    Button1->setDefault(true);
    Button1->setFocus();
    connect(Button1, &QPushButton::clicked, this, &TAircraftAddressHelpForm::Button1Click);
}

void TAircraftAddressHelpForm::showModalFor(QWidget* owner) {
    auto* form = new TAircraftAddressHelpForm(owner);
    // exec() deletes the window on its return, or earlier if the owner goes first.
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Qt centres a dialog by its frame, which a window manager adds only once it is shown, and
    // under openbox the window came out a title bar too high. Placing the window's inside on
    // the owner's inside centres it whatever the frames. One that would not fit is left to Qt,
    // which keeps it on the screen.
    if (owner != nullptr) {
        const QWidget* main = owner->window();
        QRect placed({}, form->size());
        placed.moveCenter(main->geometry().center());
        if (main->screen()->availableGeometry().contains(placed)) {
            form->setGeometry(placed);
        }
    }
    form->exec();
}

void TAircraftAddressHelpForm::SwitzerlandLinkClick() {
    Desktop::openUrl(QUrl(u"https://"_s + registerAddress()));
}

void TAircraftAddressHelpForm::Button1Click() {
    accept();
}

void TAircraftAddressHelpForm::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace varnix
