#pragma once
#include <QString>

class CWorkerThread;

// The call centre's serial-port worker and the routines the user-interface
// thread drives it with. One modem port per program: the state is process-wide.

// Stores the port name and line settings and asks the worker to open the port.
void SerialPortSetup(const QString& port, int baudRate, int byteSize, int parity, int stopBits);
// Replaces the text waiting to be written ("\r\n" is appended when written).
void SerialPortSend(const QString& text);
// Withdraws the open request and returns once the worker is out of any port operation.
void SerialPortClose();
// As SerialPortClose, then ends the worker's loop. Returns true when the hand-over completed.
bool SerialPortStop();
bool SerialPortIsOpen();
// The worker's body: returns once the running flag is clear (at once without a setup).
void SerialPortThread(CWorkerThread& self);

// Test views of the shared state.
bool SerialPortIsRunning();
bool SerialPortIsOpenRequested();
QString SerialPortPendingText();
QString SerialPortName();
