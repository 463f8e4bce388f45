/*
 * Makes a header widget whose decorative pictures stay on screen but are missing from the
 * accessibility tree. showArtwork fills the labels and records the decorative ones in
 * decorations_; markDecoration adds others to the same list. The first Header constructed installs
 * a factory that gives Qt a HeaderAccessible for a Header, and that interface reads the list
 * through isDecoration at each query, so later marks count too.
 */
#include "Header.h"

#include "Pictures.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QLabel>
#include <QMenu>

namespace varnix {

namespace {

// Qt's interface of a plain widget, but for the children it lists.
class HeaderAccessible : public QAccessibleWidget {
public:
    explicit HeaderAccessible(Header* header) : QAccessibleWidget(header) {}

    // Count, child and index all go through children(), so they agree on positions: with three
    // labels of which the first two are marked, the count is 1 and the third label has index 0.
    int childCount() const override { return static_cast<int>(children().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> listed = children();
        return index >= 0 && index < listed.size()
                   ? QAccessible::queryAccessibleInterface(listed.at(index))
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        // A decoration gives -1, as it is not in the filtered list; so does an object that is no
        // widget, since the cast yields null and the list holds no null.
        return static_cast<int>(children().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    // As QAccessibleWidget lists them, without the decorations: no windows, focus frames, menus
    // or rubber bands either.
    QList<QWidget*> children() const {
        // The cast holds because the constructor accepts nothing but a Header.
        const auto* header = static_cast<const Header*>(widget());
        QList<QWidget*> listed;
        for (QObject* object : header->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child != nullptr && !child->isWindow() && !header->isDecoration(child) &&
                qobject_cast<QFocusFrame*>(child) == nullptr &&
                qobject_cast<QMenu*>(child) == nullptr &&
                child->objectName() != QLatin1String("qt_rubberband")) {
                listed.append(child);
            }
        }
        return listed;
    }
};

QAccessibleInterface* createHeaderAccessible(const QString&, QObject* object) {
    if (auto* header = qobject_cast<Header*>(object)) {
        return new HeaderAccessible(header);
    }
    // Null tells Qt that this factory does not handle the object, so the search for an interface
    // goes on.
    return nullptr;
}

} // namespace

Header::Header(QWidget* parent) : QWidget(parent) {
    // A static local runs its initialiser once, so further headers do not install the factory
    // again.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&createHeaderAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
}

void Header::markDecoration(QWidget* picture) {
    // Only the address is kept, for comparison; ownership stays where it was, and a repeated mark
    // does not alter the answer of isDecoration.
    decorations_.append(picture);
}

bool Header::isDecoration(const QObject* child) const {
    return decorations_.contains(child);
}

void Header::showArtwork(QLabel* filler, QLabel* band, QLabel* title, QLabel* propeller) {
    // One colour each: fills, not pictures.
    for (const auto& [label, colour] :
         {std::pair{filler, QColor(0x87, 0xCE, 0xEB)}, std::pair{band, QColor(0xD8, 0xEE, 0xFF)}}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, colour);
        label->setPalette(palette);
        // Without this a child label would not paint its Window colour.
        label->setAutoFillBackground(true);
    }
    const qreal pixelRatio = devicePixelRatioF();
    // The pixmaps are requested for the labels' present sizes, so these must be set before the
    // call.
    title->setPixmap(
        artworkPixmap(QStringLiteral(":/artwork/header-title.jpg"), title->size(), pixelRatio));
    propeller->setPixmap(artworkPixmap(QStringLiteral(":/artwork/header-propeller.jpg"),
                                       propeller->size(), pixelRatio));
    for (QWidget* picture : {static_cast<QWidget*>(filler), static_cast<QWidget*>(band),
                             static_cast<QWidget*>(propeller)}) {
        markDecoration(picture);
    }
}

} // namespace varnix
