#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace varnix {

// The window's header: the maker's lettering among pictures that only decorate (bands of colour,
// a photograph with nothing to read in it). Assistive technology finds the lettering alone, as a
// web page's image with an empty alternative text is passed over; Qt would list every picture.
class Header : public QWidget {
    Q_OBJECT

public:
    explicit Header(QWidget* parent = nullptr);

    // Shows the artwork in the header's pictures: the bands as fills of the lettering's sky blue
    // and a lighter one, the lettering and the propeller for the screen, and marks all but the
    // lettering as decoration.
    void showArtwork(QLabel* filler, QLabel* band, QLabel* title, QLabel* propeller);

    // Leaves picture, a child of the header, out of what assistive technology reads.
    void markDecoration(QWidget* picture);
    bool isDecoration(const QObject* child) const;

private:
    QList<const QObject*> decorations_;
};

} // namespace varnix
