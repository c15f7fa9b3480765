#pragma once
#include "callcentre/CallerReports.h"

#include <QString>
#include <QStringList>

#include <functional>

class CWorkerThread;

// The call centre's serial-port worker and the routines the user-interface
// thread drives it with. One modem port per program: the state is process-wide.

// Stores the port name and line settings and asks the worker to open the port.
void SerialPortSetup(const QString& port, int baudRate, int byteSize, int parity, int stopBits);
// Replaces the text waiting to be written ("\r\n" is appended when written).
void SerialPortSend(const QString& text);
// Withdraws the open request and returns once the worker has closed the device.
void SerialPortClose();
// As SerialPortClose, then ends the worker's loop. Returns true when the hand-over completed.
bool SerialPortStop();
bool SerialPortIsOpen();
// Opens and configures the port; the worker's alone. False when already open,
// or when it did not open: then `why` says so in the user's words, naming the port.
bool SerialPortOpen(const QString& port, int baudRate, int byteSize, int parity, int stopBits,
                    QString* why = nullptr);
// The machine's serial ports, by their device paths.
void EnumerateSerialPorts(QStringList& ports);
// The worker's body: returns once the running flag is clear (at once without a setup).
void SerialPortThread(CWorkerThread& self);

// The last chunk read, taken under the lock.
QString SerialPortReceivedText();
// The next whole caller report of what was read since the port opened (see
// CCallerReports::Take), each given once, with the time it was read.
bool SerialPortTakeCallerReport(const QString& clip, int clip1, QString* number, ReadTime* at);
// Drops what was read so far: its reports are taken by nobody.
void SerialPortDropCallerReports();
// Empties the last announced text, so the same chunk is announced again.
void SerialPortForgetAnnounced();
// Who hears of a new chunk (called on the worker's thread); empty: the navigation tree.
void SetSerialPortNotify(std::function<void()> notify);
// The clock each read is timed by as it comes from the modem (called on the
// worker's thread); empty: the system's steady and local clocks. Tests set their own.
void SetSerialReadClock(std::function<ReadTime()> clock);
// Who hears that the port was given up, after a failed open or a failed read
// (called on the user-interface thread, before the box that tells the user).
void SetSerialPortLostHandler(std::function<void()> lost);

// Test views of the shared state.
bool SerialPortIsRunning();
bool SerialPortIsOpenRequested();
QString SerialPortPendingText();
QString SerialPortName();
int SerialPortChunksRead();
