#pragma once

// The "Device…" window: talks to the device on its serial data port through a DeviceLink, which
// reads the port through its signals, so the window never waits on it; Cancel, Escape and the
// close box end a conversation at any moment. It shows what the device is and reports, reads the
// device's settings into the editor's pages (as a load of a file would show them) and writes the
// editor's settings to the device: the differences first, then, once the pilot agreed, only
// those, each confirmed by the device's answer.
//
// Modal to the main window: what is compared and sent are the pages' values, which must not
// change between the differences shown and the commands sent.

#include "session.h"
#include "setting_table.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace varnix {

class DeviceLink;

// The "Device…" button of the main window's command bar, made as the bar's others are and put
// right of save.
QToolButton* addDeviceButton(QToolButton* save);

class DeviceWindow : public QDialog {
    Q_OBJECT

public:
    // What the window needs of the editor.
    struct Editor {
        // The settings the pages show.
        std::function<Settings()> settings;
        // The name by which the pages show a setting.
        std::function<QString(const SettingRow&)> label;
        // Shows a configuration's text (the device's settings) on the pages as a load shows a
        // file's, naming what the pages cannot show as coming from source.
        std::function<void(const QString& source, const std::string& configuration)> show;
    };

    DeviceWindow(QWidget* parent, Editor editor);
    ~DeviceWindow() override;

    // The port to open: the path of the port chosen in the list, or the path typed.
    QString portPath() const;

public slots:
    // Escape and the close box: a conversation is cancelled first, then the window closes.
    void reject() override;

private:
    void findPorts();
    void start(device::Task task);
    void cancel();
    void linkFinished();
    void askToSend();
    void setBusy(bool busy);
    void showInfo(const device::Report& report);
    void showRead(const device::Report& report);
    void showWritten(const device::Report& report);
    void showDifferences(const device::Report& report);
    void showFailure(const device::Report& report, const QString& openError);
    QString settingName(const std::string& keyword) const;
    QString valueText(const std::string& keyword, const std::string& value) const;

    Editor editor_;
    QComboBox* port_;
    QComboBox* rate_;
    QPushButton* info_;
    QPushButton* read_;
    QPushButton* write_;
    QPushButton* cancel_;
    QLabel* status_;
    QListWidget* report_;
    QTreeWidget* differences_;
    QPushButton* close_;
    // The conversation going on; none between them.
    QPointer<DeviceLink> link_;
    device::Task task_ = device::Task::Info;
    QString linkPort_;
};

} // namespace varnix
