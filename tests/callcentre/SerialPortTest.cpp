/*
 * Drives the serial port worker from end to end over a pseudo-terminal that plays the modem. The
 * worker's interface is a set of free functions, so its state is shared by the tests and the
 * fixture has to leave it stopped and empty. Two hooks feed the fixture: one records the line
 * settings of an open and may refuse them, the other records the received text at each
 * announcement. A test asks for a port, lets the worker thread run, then polls with Until, which
 * also handles the boxes the worker sends to this thread.
 */
#include "callcentre/SerialPort.h"
#include "platform/serial/SerialDevice.h"
#include "platform/sys/WorkerThread.h"
#include "tests/callcentre/Modem.h"
#include "tests/support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <unistd.h>

#include <mutex>
#include <optional>
#include <vector>

namespace {

// Guards g_log, because Qt messages may come from the worker's thread while the test reads the
// list.
std::mutex g_logMutex;
QStringList g_log;
// The handler found at installation: captured messages are passed on to it, and it is put back
// when the test ends.
QtMessageHandler g_previousLog = nullptr;

// Keeps the text, then passes the message on. The lock is released before the previous handler is
// called, so no foreign code runs under it.
void CaptureLog(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        std::lock_guard lock(g_logMutex);
        g_log << text;
    }
    if (g_previousLog)
        g_previousLog(type, context, text);
}

class SerialWorker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_modem.Path().isEmpty());
        // Stands in for applying the settings to the port: the mapped values are kept for
        // comparison, and the return value decides whether the open goes on.
        SetSerialLineApplier([this](QSerialPort&, const SerialLine& line) {
            std::lock_guard lock(m_mutex);
            m_lines.push_back(line);
            return m_lineAccepted;
        });
        // Stores the text as it stands at the moment of the announcement; a later chunk could
        // already have replaced it when the test looks.
        SetSerialPortNotify([this] {
            std::lock_guard lock(m_mutex);
            m_announced.push_back(SerialPortReceivedText());
        });
    }
    void TearDown() override
    {
        // The order matters: Stop lets the thread end, Join waits for that, and then the hooks,
        // which hold `this`, can be removed. A test that ran a thread of its own leaves m_thread
        // empty.
        SerialPortStop();
        if (m_thread)
            m_thread->Join();
        // A text waiting to be sent outlives a failed open, so an empty one replaces it before the
        // next test.
        SerialPortSend(QString());
        SetSerialPortNotify(nullptr);
        SetSerialLineApplier(nullptr);
        // Runs what the worker still had queued for this thread, so that it does not turn up in
        // the next test.
        QCoreApplication::processEvents();
    }
    // The port is requested before the thread exists, so the worker finds the request waiting when
    // it starts.
    void Start(const QString& port, int parity = 0, int stopBits = 0)
    {
        SerialPortSetup(port, 9600, 8, parity, stopBits);
        m_thread.emplace();
        ASSERT_TRUE(m_thread->Create(&SerialPortThread, false));
    }
    void StartOpen()
    {
        Start(m_modem.Path());
        ASSERT_TRUE(Until([] { return SerialPortIsOpen(); }));
    }
    // Says the text and waits until the worker has read it as one chunk.
    void SayChunk(const QByteArray& bytes)
    {
        // Taken before the write: a count read afterwards might already include this chunk, and
        // the wait would run to its limit.
        const int before = SerialPortChunksRead();
        m_modem.Say(bytes);
        ASSERT_TRUE(Until([&] { return SerialPortChunksRead() > before; }));
    }
    std::vector<QString> Announced()
    {
        std::lock_guard lock(m_mutex);
        return m_announced;
    }

    // Declared first and so destroyed last, after the thread that has its slave side open.
    CModem m_modem;
    std::optional<CWorkerThread> m_thread;
    std::mutex m_mutex;
    std::vector<QString> m_announced;
    std::vector<SerialLine> m_lines;
    // The applier's answer; false plays a port that refuses its line settings.
    bool m_lineAccepted = true;
};

// A chunk equal to the last announced one is read but not announced, until the announced text is
// forgotten. Of the two RING chunks sent in a row one is therefore recorded, and the one after
// SerialPortForgetAnnounced is recorded again.
TEST_F(SerialWorker, AnnouncesEachNewChunkOnceAndAgainAfterItWasHandled)
{
    CScriptedMessages messages;
    StartOpen();
    const QByteArray full(1024, 'A');
    const int before = SerialPortChunksRead();
    m_modem.Say(full + "B");  // a full buffer is one chunk, the rest the next
    // 1025 bytes make two chunks, 1024 and 1. Waiting for both keeps "B" from being joined with
    // the RING that follows.
    ASSERT_TRUE(Until([before] { return SerialPortChunksRead() >= before + 2; }));
    SayChunk("RING\r\n");
    SayChunk("RING\r\n");
    EXPECT_EQ(Announced(), (std::vector<QString>{QString(full), "B", "RING\r\n"}));
    SerialPortForgetAnnounced();
    SayChunk("RING\r\n");
    // The length is given because a plain literal would be cut at the zero: 4 letters, the zero
    // and 4 more make 9 bytes.
    SayChunk(QByteArray("NMBR\0junk", 9));  // the text ends at a zero byte
    EXPECT_EQ(Announced(), (std::vector<QString>{QString(full), "B", "RING\r\n", "RING\r\n", "NMBR"}));
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(SerialWorker, ReopenAnnouncesTheSameTextAgainAndCloseLeavesTheDeviceFree)
{
    CScriptedMessages messages;
    StartOpen();
    SayChunk("RING\r\n");
    // A close while the read waits for data: no read-failure box, the device
    // closed, so the immediate re-open (exclusive) succeeds.
    SerialPortClose();
    EXPECT_FALSE(SerialPortIsOpen());
    // Gives a box queued by the close the chance to appear, so that the check for no boxes at the
    // end means something.
    QCoreApplication::processEvents();
    SerialPortSetup(m_modem.Path(), 9600, 8, 0, 0);
    ASSERT_TRUE(Until([] { return SerialPortIsOpen(); }));
    // The same text as before the close: a new open starts with nothing announced, hence two
    // entries.
    SayChunk("RING\r\n");
    EXPECT_EQ(Announced(), (std::vector<QString>{"RING\r\n", "RING\r\n"}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.Shown().empty());
}

// The second command replaces the first while the port is still closed. Had both been written,
// Heard would stop after "ATZ\r\n" and the comparison would fail. The line end is added by the
// worker.
TEST_F(SerialWorker, WritesOnlyTheLastCommandAndOnlyOnceOpen)
{
    CScriptedMessages messages;
    SerialPortSend("ATZ");
    SerialPortSend("ATS0=0");
    StartOpen();
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATS0=0\r\n"));
    SerialPortSend("ATDT0123456789");
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATDT0123456789\r\n"));
}

// The port is a Qt object living on the worker's thread: the thread must be
// one Qt knows, or every open, read and write warns that the port's socket
// notifiers cannot work there.
TEST_F(SerialWorker, ThePortReadsAndWritesWithoutQtWarnings)
{
    CScriptedMessages messages;
    g_log.clear();
    g_previousLog = qInstallMessageHandler(CaptureLog);
    // Puts the handler back even when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([] { qInstallMessageHandler(g_previousLog); });
    StartOpen();
    SayChunk("\r\nRING\r\n\r\nNMBR = 0902328664\r\n");
    SerialPortSend("ATA");
    EXPECT_EQ(m_modem.Heard(), QByteArray("ATA\r\n"));
    SerialPortClose();
    std::lock_guard lock(g_logMutex);
    // Other Qt messages do not fail the test; those that mention the notifiers do.
    EXPECT_EQ(g_log.filter("QSocketNotifier"), QStringList());
}

TEST_F(SerialWorker, AFailedOpenShowsOneBoxAndDropsTheRequest)
{
    // Names short enough for the settings, so each is tried as a port.
    const QString plainFile = ShortTempPath("file"), missing = ShortTempPath("none");
    // A file left under this name would turn the missing path into a plain file and change the
    // expected cause.
    QFile::remove(missing);
    const auto removeFile = qScopeGuard([&] { QFile::remove(plainFile); });
    {
        QFile f(plainFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case
    {
        const char* what;
        QString port;
        int parity;
        bool lineAccepted;
        const char* cause;
    };
    const Case cases[] = {
        {"the default name, no device here", "COM1", 0, true, "neexistuje"},
        {"a plain file", plainFile, 0, true, "nie je sériový port"},
        {"a missing path", missing, 0, true, "neexistuje"},
        {"/dev/null, no terminal", "/dev/null", 0, true, "nie je sériový port"},
        {"a parity code with no counterpart", m_modem.Path(), 5, true, "neprijal nastavenie linky"},
        {"line settings the port refuses", m_modem.Path(), 0, false, "neprijal nastavenie linky"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_lineAccepted = c.lineAccepted;
        CScriptedMessages messages;
        messages.Expect("Problém pri otváraní sériového portu.");
        // Sent anew in each round: the failed open must leave it pending, neither written nor
        // dropped.
        SerialPortSend("ATZ");
        // The first round creates the thread and the later ones give the same worker a new
        // request, so this also shows that a failed open does not end it.
        if (!m_thread)
            Start(c.port, c.parity);
        else
            SerialPortSetup(c.port, 9600, 8, c.parity, 0);
        // The box is shown by this thread while Until handles events.
        ASSERT_TRUE(Until([&] { return messages.Shown().size() == 1; }));
        EXPECT_FALSE(SerialPortIsOpenRequested());
        EXPECT_FALSE(SerialPortIsOpen());
        EXPECT_EQ(SerialPortPendingText(), QString("ATZ")) << "kept until replaced";
        EXPECT_EQ(messages.Shown()[0].style, mb::OK | mb::ICONWARNING);
        const QString text = messages.Shown()[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("„%1“").arg(c.port))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.cause))) << text.toStdString();
        QCoreApplication::processEvents();
    }
}

TEST_F(SerialWorker, LineCodesMapToQtsValues)
{
    struct Case
    {
        int parity, stopBits;
        QSerialPort::Parity qtParity;
        QSerialPort::StopBits qtStop;
    };
    const Case cases[] = {
        {0, 0, QSerialPort::NoParity, QSerialPort::OneStop},
        {1, 1, QSerialPort::OddParity, QSerialPort::OneAndHalfStop},
        {2, 2, QSerialPort::EvenParity, QSerialPort::TwoStop},
        {3, 0, QSerialPort::MarkParity, QSerialPort::OneStop},
        {4, 2, QSerialPort::SpaceParity, QSerialPort::TwoStop},
    };
    for (const Case& c : cases) {
        SerialLine line;
        ASSERT_TRUE(MapSerialLine({19200, 7, c.parity, c.stopBits}, &line));
        EXPECT_EQ(line.parity, c.qtParity) << c.parity;
        EXPECT_EQ(line.stopBits, c.qtStop) << c.stopBits;
        EXPECT_EQ(line.dataBits, QSerialPort::Data7);
        EXPECT_EQ(line.baudRate, 19200);
    }
    // Each row has one value out of range: parity 5, parity -1, stop bits 3, data bits 9, speed 0.
    const SerialLineCodes refused[] = {{9600, 8, 5, 0}, {9600, 8, -1, 0}, {9600, 8, 0, 3},
                                       {9600, 9, 0, 0}, {0, 8, 0, 0}};
    for (const SerialLineCodes& codes : refused) {
        SerialLine line;
        EXPECT_FALSE(MapSerialLine(codes, &line)) << codes.parity << codes.stopBits << codes.byteSize;
    }
    // The worker's open hands the port exactly these values.
    CScriptedMessages messages;
    // Parity 2 and stop bits 1 differ on purpose: swapped, they would arrive as odd parity with
    // two stop bits.
    Start(m_modem.Path(), 2, 1);
    ASSERT_TRUE(Until([] { return SerialPortIsOpen(); }));
    std::lock_guard lock(m_mutex);
    // One open applies the settings once.
    ASSERT_EQ(m_lines.size(), 1u);
    EXPECT_EQ(m_lines[0].parity, QSerialPort::EvenParity);
    EXPECT_EQ(m_lines[0].stopBits, QSerialPort::OneAndHalfStop);
}

TEST_F(SerialWorker, StopEndsTheThreadFromEveryState)
{
    enum State { NeverSetUp, Open, WaitingOnABox, Suspended };
    for (State state : {NeverSetUp, Open, WaitingOnABox, Suspended}) {
        SCOPED_TRACE(int(state));
        CScriptedMessages messages;  // the unanswered box is never shown afterwards
        // A thread for each state, since every round has to end its own.
        CWorkerThread thread;
        if (state == NeverSetUp) {
            ASSERT_TRUE(thread.Create(&SerialPortThread, false));
        } else {
            SerialPortSetup(state == WaitingOnABox ? QString("COM1") : m_modem.Path(), 9600, 8, 0, 0);
            ASSERT_TRUE(thread.Create(&SerialPortThread, false));
            if (state != WaitingOnABox) {
                ASSERT_TRUE(Until([] { return SerialPortIsOpen(); }));
            }
            if (state == Suspended) {
                SerialPortClose();
                thread.Suspend();
                thread.Resume();
            }
        }
        // Until would handle events here and show the box. Plain sleeping leaves it queued; the
        // request is dropped once the open has failed, which ends the loop.
        if (state == WaitingOnABox) {
            // The failed open's box is queued for this thread, which does not
            // run it now: the worker waits on it.
            while (SerialPortIsOpenRequested())
                ::usleep(1000);
        }
        // Stop has to release a worker that waits on its box: this thread is about to block in
        // Join and cannot answer it.
        SerialPortStop();
        thread.Join();
        EXPECT_FALSE(SerialPortIsOpen());
        // The box may still be queued here; with its worker gone it must not appear.
        QCoreApplication::processEvents();
        EXPECT_TRUE(messages.Shown().empty());
    }
}

} // namespace
