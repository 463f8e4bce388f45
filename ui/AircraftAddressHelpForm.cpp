#include "AircraftAddressHelpForm.h"

#include "DesignScale.h"
#include "Desktop.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace varnix {

namespace {

// Shown as it is and opened as a web address.
const QString RegisterAddress =
    u"www.bazl.admin.ch/fachleute/luftfahrzeugregister/index.html?lang=en"_s;

// Acts on a left click like a link, yet keeps the arrow pointer and never takes the focus,
// which a rich-text link in a QLabel would not.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            QLabel::mousePressEvent(event);
            return;
        }
        pressed_ = true;
        event->accept();
    }

    // Like a button, a press that is dragged off the label before release does nothing.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !pressed_) {
            QLabel::mouseReleaseEvent(event);
            return;
        }
        pressed_ = false;
        event->accept();
        if (rect().contains(event->position().toPoint())) {
            click();
        }
    }

private:
    bool pressed_ = false;
};

// Shows the label to assistive technology as a link that can be pressed, since it cannot be
// reached with the keyboard.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return label()->text();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            label()->click();
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    LinkLabel* label() const { return static_cast<LinkLabel*>(widget()); }
};

QAccessibleInterface* CreateLinkAccessible(const QString&, QObject* object) {
    if (auto* label = qobject_cast<LinkLabel*>(object)) {
        return new LinkAccessible(label);
    }
    return nullptr;
}

} // namespace

TAircraftAddressHelpForm::TAircraftAddressHelpForm(QWidget* owner) : QDialog(owner) {
    static const bool linkAccessibleInstalled = [] {
        QAccessible::installFactory(&CreateLinkAccessible);
        return true;
    }();
    Q_UNUSED(linkAccessibleInstalled);

    setObjectName(u"AircraftAddressHelpForm"_s);
    setWindowTitle(u"Information"_s);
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
         u"The hex-value is printed on the bottom line of your country\u2019s aircraft"_s},
        {"Label2", 35,
         u"certificate of registration. Otherwise check with your country\u2019s FAA office."_s},
        {"Label3", 60, u"For Switzerland use the following link or check the last line of the"_s},
        {"Label4", 79, u"\u201CEintragungszeugnis\u201D: "_s},
    };
    for (const LabelRow& row : rows) {
        auto* label = new QLabel(row.text, this);
        label->setObjectName(QString::fromLatin1(row.name));
        label->setTextFormat(Qt::PlainText);
        label->setFont(textFont);
        label->move(scale.length(12), scale.length(row.y));
        label->adjustSize();
    }

    auto* link = new LinkLabel(RegisterAddress, this);
    link->setObjectName(u"SwitzerlandLink"_s);
    link->setTextFormat(Qt::PlainText);
    QFont linkFont = textFont;
    linkFont.setUnderline(true);
    link->setFont(linkFont);
    QPalette linkPalette = link->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    link->setPalette(linkPalette);
    link->move(scale.length(12), scale.length(97));
    link->adjustSize();
    connect(link, &LinkLabel::clicked, this, &TAircraftAddressHelpForm::SwitzerlandLinkClick);
    SwitzerlandLink = link;

    Button1 = new QPushButton(u"&Ok"_s, this);
    Button1->setObjectName(u"Button1"_s);
    Button1->setFont(designFont(ButtonFontFamily, 13));
    Button1->setGeometry(scale.rect({208, 140, 75, 25}));
    Button1->setDefault(true);
    Button1->setFocus();
    connect(Button1, &QPushButton::clicked, this, &TAircraftAddressHelpForm::Button1Click);
}

void TAircraftAddressHelpForm::ShowModalFor(QWidget* owner) {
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
        if (main->screen()->availableGeometry().contains(placed))
            form->setGeometry(placed);
    }
    form->exec();
}

void TAircraftAddressHelpForm::SwitzerlandLinkClick() {
    Desktop::openUrl(QUrl(u"https://"_s + RegisterAddress));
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

#include "AircraftAddressHelpForm.moc"
