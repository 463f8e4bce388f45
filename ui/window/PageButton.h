#pragma once

#include <QToolButton>

namespace varnix {

// A side-column button that shows a page: checkable, one of an exclusive group, and flat. To
// assistive technology it is the page tab that it works as, selected while its page shows and
// pressed by a screen reader as by a click; Qt would announce a checkable button as a check box.
class PageButton : public QToolButton {
    Q_OBJECT

public:
    explicit PageButton(QWidget* parent = nullptr);
};

} // namespace varnix
