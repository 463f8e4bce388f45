#pragma once

// The device's serial port for a session of the protocol core (device/session.h): the port is
// read through its signals and the session's timer is a QTimer, so nothing here ever waits. Used
// by the command line and the window alike; nothing of it exists before the pilot asks for it.

#include "session.h"

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

namespace varnix {

class DeviceLink : public QObject {
    Q_OBJECT

public:
    DeviceLink(const QString& portName, device::Task task, device::Options options = {},
               std::vector<device::WantedValue> wanted = {}, QObject* parent = nullptr);

    // Opens the port (8 data bits, no parity, 1 stop bit, no handshake) and starts the session.
    // finished() follows in any case, also when the port cannot be opened (openError()).
    void start();
    // Sends the planned changes once the session waits for them (awaitingConfirmation()).
    void confirm();
    // Ends the session at once: nothing more is sent.
    void cancel();

    const device::Report& report() const { return session_.report(); }
    device::State state() const { return session_.state(); }
    // Why the port could not be opened; empty when it was.
    const QString& openError() const { return openError_; }

signals:
    void finished();
    void awaitingConfirmation();

private:
    void apply(const device::Actions& actions);
    void finish();

    QSerialPort port_;
    QTimer timer_;
    device::Session session_;
    QString openError_;
    bool finished_ = false;
    bool awaiting_ = false;
};

} // namespace varnix
