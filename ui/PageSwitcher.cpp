#include "PageSwitcher.h"

#include "SettingBindings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <algorithm>

namespace varnix {

PageSwitcher::PageSwitcher(QButtonGroup* group, std::array<QAbstractButton*, 3> buttons,
                           std::array<QWidget*, 3> pages, QWidget* controlArea,
                           std::function<void()> parkFocus)
    : group_(group), pages_(pages), controlArea_(controlArea), parkFocus_(std::move(parkFocus)) {
    for (int id = 0; id < static_cast<int>(buttons.size()); ++id) {
        group_->setId(buttons[static_cast<std::size_t>(id)], id);
    }
}

void PageSwitcher::show(QAbstractButton* button) const {
    const int id = group_->id(button);
    if (id < 0) {
        return;
    }
    QWidget* shown = pages_[static_cast<std::size_t>(id)];
    // Hiding a page that holds the focus would make Qt hand it to the next control; showing a
    // page focuses nothing. An activated window with no focus would also pick a control, so the
    // window keeps the focus itself.
    QWidget* focused = shown->window()->focusWidget();
    const bool focusOnHiddenPage =
        focused != nullptr && std::any_of(pages_.begin(), pages_.end(), [&](QWidget* page) {
            return page != shown && page->isAncestorOf(focused);
        });
    if (focused == nullptr || focusOnHiddenPage) {
        parkFocus_();
    }
    for (QWidget* page : pages_) {
        page->setVisible(page == shown);
    }
    // Hiding the control area under the overview as well keeps Load and Save out of reach of the
    // keyboard and of assistive tools, not only of the mouse.
    controlArea_->setVisible(shown != pages_.front());
}

void PageSwitcher::showNeighbour(bool next, const SettingBindings& bindings) const {
    const int count = static_cast<int>(pages_.size());
    const int shown = group_->checkedId();
    showByKeys(group_->button((next ? shown + 1 : shown + count - 1) % count), bindings);
}

// Where a click on a page button puts the focus nowhere, the keys go on in the page's first
// control.
void PageSwitcher::showByKeys(QAbstractButton* button, const SettingBindings& bindings) const {
    button->click();
    // The bindings are in tab order; the overview has none. Given by a key, the focus shows its
    // frame, which Qt draws only after the keyboard moved the focus.
    for (const auto& [control, row] : bindings) {
        if (control->isVisible()) {
            control->setFocus(Qt::ShortcutFocusReason);
            break;
        }
    }
}

bool PageSwitcher::showsOverview() const {
    return group_->checkedId() == 0;
}

} // namespace varnix
