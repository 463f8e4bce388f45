#include "FlyerForm.h"

#include "Contact.h"
#include "DesignScale.h"
#include "Desktop.h"
#include "Pictures.h"
#include "ui_FlyerForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QSessionManager>
#include <algorithm>
#include <cmath>

namespace varnix {

using namespace Qt::StringLiterals;

namespace {

constexpr QSize DesignClientSize(624, 572);
constexpr QColor OverviewBackground(236, 246, 255);

} // namespace

TFlyerForm1::TFlyerForm1(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::FlyerForm1>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    const DesignScale scale = DesignScale::ofScreen(screen());
    scale.applyToChildren(this);
    setFixedSize(scale.size(DesignClientSize));

    setFont(designFont(TextFontFamily, 13));
    const QFont buttonFont = designFont(ButtonFontFamily, 15);
    for (QToolButton* button :
         {ui->OverviewButton, ui->GeneralSettingsButton, ui->LoggerSettingsButton, ui->QuitButton})
        button->setFont(buttonFont);

    const QFont contactFont = designFont(TextFontFamily, 15);
    ui->CompanyLabel->setText(Contact::Company);
    ui->StreetLabel->setText(Contact::Street);
    ui->TownLabel->setText(Contact::Town);
    ui->Label3->setText(Contact::SupportMail);
    for (QLabel* label : {ui->CompanyLabel, ui->StreetLabel, ui->TownLabel, ui->Label3})
        label->setFont(contactFont);
    QFont mailFont = contactFont;
    mailFont.setUnderline(true);
    ui->Label3->setFont(mailFont);
    QPalette mailPalette = ui->Label3->palette();
    mailPalette.setColor(QPalette::WindowText, Qt::blue);
    ui->Label3->setPalette(mailPalette);
    ui->Label3->setAccessibleName(tr("Mail to %1").arg(Contact::SupportMail));
    ui->Label3->installEventFilter(this);

    QPalette overviewPalette = ui->OverviewPanel->palette();
    overviewPalette.setColor(QPalette::Window, OverviewBackground);
    ui->OverviewPanel->setPalette(overviewPalette);

    showPictures(scale.factor());

    connect(ui->OverviewButton, &QToolButton::clicked, this, &TFlyerForm1::OverviewButtonClick);
    connect(ui->GeneralSettingsButton, &QToolButton::clicked, this,
            &TFlyerForm1::GeneralSettingsButtonClick);
    connect(ui->LoggerSettingsButton, &QToolButton::clicked, this,
            &TFlyerForm1::LoggerSettingsButtonClick);
    connect(ui->QuitButton, &QToolButton::clicked, this, &TFlyerForm1::QuitButtonClick);
    connect(ui->LoadButton, &QToolButton::clicked, this, &TFlyerForm1::LoadButtonClick);
    connect(ui->SaveButton, &QToolButton::clicked, this, &TFlyerForm1::SaveButtonClick);

    // Nothing is kept between runs, so the session need not start the program again.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
        SessionEnding();
    });
}

TFlyerForm1::~TFlyerForm1() = default;

void TFlyerForm1::showPictures(qreal scaleFactor) {
    ui->HeaderFillerImage->setPixmap(
        QPixmap::fromImage(loadJpeg(u":/artwork/header-filler.jpg"_s)));
    ui->HeaderTitleImage->setPixmap(QPixmap::fromImage(loadJpeg(u":/artwork/header-title.jpg"_s)));
    ui->HeaderPropellerImage->setPixmap(
        QPixmap::fromImage(loadJpeg(u":/artwork/header-propeller.jpg"_s)));
    ui->HeaderBandImage->setPixmap(QPixmap::fromImage(loadJpeg(u":/artwork/header-band.jpg"_s)));
    ui->OverviewImage->setPixmap(QPixmap::fromImage(loadJpeg(u":/artwork/overview.jpg"_s)));

    // Pixel art blurs at fractional sizes: the glyphs grow by whole steps only.
    const int glyphScale = std::max(1, static_cast<int>(std::lround(scaleFactor)));
    const auto setGlyph = [glyphScale](QToolButton* button, const QString& path) {
        QImage glyph = loadGlyph(path);
        glyph =
            glyph.scaled(glyph.size() * glyphScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        button->setIcon(QIcon(QPixmap::fromImage(glyph)));
        button->setIconSize(glyph.size());
    };
    setGlyph(ui->LoadButton, u":/artwork/glyph-open.bmp"_s);
    setGlyph(ui->SaveButton, u":/artwork/glyph-save.bmp"_s);
}

void TFlyerForm1::ShowPageFor(const QAbstractButton* button) {
    bool overview = false;
    bool general = false;
    bool logger = false;
    if (button == ui->OverviewButton)
        overview = true;
    else if (button == ui->GeneralSettingsButton)
        general = true;
    else if (button == ui->LoggerSettingsButton)
        logger = true;
    else
        return;
    ui->GeneralSettingsPanel->setVisible(general);
    ui->LoggerSettingsPanel->setVisible(logger);
    // The overview lies over the control area; hiding the area as well keeps Load and Save out
    // of reach of the keyboard and of assistive tools, not only of the mouse.
    ui->ControlPanel->setVisible(!overview);
    ui->OverviewPanel->setVisible(overview);
}

void TFlyerForm1::SessionEnding() {
    sessionEnding_ = true;
}

void TFlyerForm1::OverviewButtonClick() {
    ShowPageFor(ui->OverviewButton);
}

void TFlyerForm1::GeneralSettingsButtonClick() {
    ShowPageFor(ui->GeneralSettingsButton);
}

void TFlyerForm1::LoggerSettingsButtonClick() {
    ShowPageFor(ui->LoggerSettingsButton);
}

void TFlyerForm1::QuitButtonClick() {
    close();
}

// The load and save commands arrive with the settings pages' controls; until then the buttons
// are wired but have nothing to read or write.
void TFlyerForm1::LoadButtonClick() {}

void TFlyerForm1::SaveButtonClick() {}

void TFlyerForm1::Label3Click() {
    Desktop::openUrl(QUrl(u"mailto:"_s + Contact::SupportMail));
}

void TFlyerForm1::closeEvent(QCloseEvent* event) {
    FormClose(*event);
}

void TFlyerForm1::FormClose(QCloseEvent& event) {
    if (sessionEnding_ ||
        Desktop::message(this, tr("Quit"), tr("Quit?"), QMessageBox::Ok | QMessageBox::Cancel) ==
            QMessageBox::Ok)
        event.accept();
    else
        event.ignore();
}

bool TFlyerForm1::eventFilter(QObject* watched, QEvent* event) {
    // A label has no click: the mail label acts when the left button is let go over it.
    if (watched == ui->Label3 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            ui->Label3->rect().contains(mouse->position().toPoint())) {
            Label3Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace varnix
