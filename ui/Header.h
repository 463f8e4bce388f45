#pragma once

#include <QList>
#include <QWidget>

namespace varnix {

// The window's header: the maker's lettering among pictures that only decorate (bands of colour,
// a photograph with nothing to read in it). Assistive technology finds the lettering alone, as a
// web page's image with an empty alternative text is passed over; Qt would list every picture.
class Header : public QWidget {
    Q_OBJECT

public:
    explicit Header(QWidget* parent = nullptr);

    // Leaves picture, a child of the header, out of what assistive technology reads.
    void markDecoration(QWidget* picture);
    bool isDecoration(const QObject* child) const;

private:
    QList<const QObject*> decorations_;
};

} // namespace varnix
