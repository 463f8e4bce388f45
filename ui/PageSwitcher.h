#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QAbstractButton;
class QButtonGroup;

namespace varnix {

class SettingBindings;

// The side column's page buttons and the pages they show: the overview, which lies over the
// control area with Load and Save, and the two settings pages. Keys go round the pages as a tab
// widget's Ctrl+Tab does.
class PageSwitcher {
public:
    // pages: the overview, General Settings and Logger Settings, whose buttons in group get their
    // places as ids. parkFocus gives the window itself the focus.
    PageSwitcher(QButtonGroup* group, std::array<QAbstractButton*, 3> buttons,
                 std::array<QWidget*, 3> pages, QWidget* controlArea,
                 std::function<void()> parkFocus);

    // Shows the page that belongs to button; any other button changes nothing.
    void show(QAbstractButton* button) const;
    // Clicks the next or previous page's button, the overview coming after Logger Settings.
    void showNeighbour(bool next, const SettingBindings& bindings) const;
    // Clicks button and puts the focus in its page's first control.
    void showByKeys(QAbstractButton* button, const SettingBindings& bindings) const;
    bool showsOverview() const;

private:
    QButtonGroup* group_;
    std::array<QWidget*, 3> pages_;
    QWidget* controlArea_;
    std::function<void()> parkFocus_;
};

} // namespace varnix
