#pragma once

#include <QLabel>

namespace varnix {

// Text that acts on a left click like a link, yet keeps the arrow pointer and never takes the
// focus, which a rich-text link in a QLabel would not. It is drawn underlined in the palette's
// link colour, so that it stays readable in a dark palette as in a light one, and assistive
// technology sees a link that can be pressed.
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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace varnix
