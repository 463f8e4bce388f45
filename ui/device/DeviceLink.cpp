#include "device/DeviceLink.h"

#include <algorithm>

namespace varnix {

DeviceLink::DeviceLink(const QString& portName, device::Task task, device::Options options,
                       std::vector<device::WantedValue> wanted, QObject* parent)
    : QObject(parent), session_(task, std::move(options), std::move(wanted)) {
    port_.setPortName(portName);
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this,
            [this] { apply(session_.Tick(device::Clock::now())); });
    connect(&port_, &QSerialPort::readyRead, this, [this] {
        apply(session_.Receive(port_.readAll().toStdString(), device::Clock::now()));
    });
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // A pulled plug (or a closed pseudo-terminal) is a resource error; the others, such as a
        // timeout of a blocking call, do not end the connection.
        if (error == QSerialPort::ResourceError || error == QSerialPort::PermissionError ||
            error == QSerialPort::DeviceNotFoundError) {
            session_.PortLost();
            finish();
        }
    });
}

void DeviceLink::start() {
    if (!port_.open(QIODevice::ReadWrite)) {
        openError_ = port_.errorString();
        session_.PortLost();
        // Queued, so that the caller has connected to it whatever the order of its calls.
        QMetaObject::invokeMethod(this, &DeviceLink::finish, Qt::QueuedConnection);
        return;
    }
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    apply(session_.Start(device::Clock::now()));
}

void DeviceLink::confirm() {
    apply(session_.Confirm(device::Clock::now()));
}

void DeviceLink::cancel() {
    session_.Cancel();
    finish();
}

void DeviceLink::apply(const device::Actions& actions) {
    if (actions.setRate) {
        // Rates without a termios constant (28800) are set as custom rates by Qt Serial Port.
        port_.setBaudRate(*actions.setRate);
    }
    if (!actions.send.empty()) {
        port_.write(actions.send.data(), static_cast<qint64>(actions.send.size()));
    }
    if (actions.wakeAt) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(*actions.wakeAt - device::Clock::now());
        timer_.start(std::max(left, std::chrono::milliseconds(0)));
    } else {
        timer_.stop();
    }
    if (session_.state() == device::State::Finished) {
        finish();
    } else if (session_.state() == device::State::AwaitingConfirmation && !awaiting_) {
        awaiting_ = true;
        emit awaitingConfirmation();
    }
}

void DeviceLink::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    timer_.stop();
    if (port_.isOpen()) {
        port_.close();
    }
    emit finished();
}

} // namespace varnix
