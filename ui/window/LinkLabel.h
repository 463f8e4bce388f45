#pragma once

#include <QLabel>

namespace varnix {

// Text that acts on a left click like a link, yet keeps the arrow pointer and takes no focus on
// a click, which a rich-text link in a QLabel would not. With Qt::LinksAccessibleByKeyboard among
// its text interaction flags, Tab reaches it, it shows the style's focus frame, and Return or
// Enter opens it. It is drawn underlined in the palette's
// link colour, so that it follows a dark palette as a light one, and assistive technology sees a
// link that can be pressed. Themes do not all pick a link colour that reads on their own window
// colour (GTK's dark Adwaita: 3.5:1), so one that is too faint against what the label is drawn on
// is made lighter or darker, keeping its hue, until it reaches 4.5:1.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);
    LinkLabel(const QString& text, QWidget* parent);

    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitLinkColour();

    bool pressed_ = false;
    bool fitting_ = false;
};

} // namespace varnix
