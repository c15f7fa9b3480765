/*
 * Seeds an office database and runs record print jobs on it. DataScript supplies the rows,
 * SetFields stores the fields to print as the user's last setting of a list type, and StartJob
 * starts a job that is told only the list type; the fields must therefore be set before the job
 * starts. From there a test either decodes the job's byte stream with Entries, or hands the job to
 * CTestPrint, whose base class lays the records out on pages. PdfText turns a printed PDF back
 * into text for comparison.
 */
#pragma once
// A small office for record printing: two clients (one with two contact
// persons, one of them with phones), a contact person without employer, an
// author with a password hash; the print fields of a list as the user's last
// setting; a print base that takes a job of the test's.
#include "frame/ListPrintBase.h"
#include "platform/db/DbError.h"
#include "printing/RecordPrintJob.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/LookTests.h"

#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

// A field to print. The id is the table's number times 256 plus the field's: 0x204 is field 4 of
// table 2. A field number above 0x80 opens a sub-list of the table given by the rest, so 0x182 is
// the list of table 2 inside a record of table 1.
struct FieldDef
{
    long id;
    const char* name;
    int length = 30; // mm
};

// A print base with the test's job.
class CTestPrint : public CListPrintBase
{
public:
    using CListPrintBase::CListPrintBase;
    // The print base owns the job from here on. A plain pointer a test keeps to it is good only
    // while the print object lives and gets no other job.
    void SetJob(std::unique_ptr<IListPrintJob> job) { m_pJob = std::move(job); }
};

class RecordPrintFixture : public PrintFixture
{
protected:
    QString DataScript() const override
    {
        // Missing references are stored both as NULL and as 0 (ID_Forma and ID_Autor of 'Beta'),
        // since the writers meet both. Dates are day numbers: 45356 is 05.03.2024. The password is
        // there so that a test can check that it does not get into the stream.
        return QString::fromUtf8(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno, Heslo, Kod) VALUES (501, 'Kováč', 'Ján', "
            "'TAJNE-HESLO', "
            "'JK');"
            "INSERT INTO Forma (ID, Nazov) VALUES (501, 's.r.o.');"
            "INSERT INTO Titul (ID, Nazov) VALUES (501, 'Ing.');"
            "INSERT INTO Oslovenie (ID, Nazov) VALUES (501, 'Pán');"
            "INSERT INTO Zameranie_ciselnik (ID, Nazov, Anotacia) VALUES (501, 'Právo', 'obchodné');"
            "INSERT INTO Email (ID_Subjekt, Subjekt, email) VALUES (1, 1, 'alfa@alfa.sk'), (11, 3, "
            "'maly@alfa.sk');"
            "INSERT INTO Sanon (ID, Nazov) VALUES (501, 'Zmluvy');"
            "INSERT INTO Dokument (ID, Cislo, Nazov, ID_Partner, ID_Kontakt, ID_Sanon, Datum, Druh) VALUES "
            "(1, 'D-2', 'Zmluva o dielo', 1, 11, 501, 45356, 1), (2, 'D-1', 'Výpoveď', 0, NULL, 0, NULL, 0);"
            "INSERT INTO Partner (ID, Nazov, ID_Forma, Ulica, PSC, Mesto, ID_Autor, Datum) VALUES "
            "(1, 'Alfa', 501, 'Hlavná 1', '811 01', 'Bratislava', 501, 45356),"
            "(2, 'Beta', NULL, NULL, NULL, 'Žilina', 0, NULL);"
            "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko, Meno) VALUES "
            "(11, 1, 'Malý', 'Peter'), (12, 1, 'Bystrý', 'Ivan'), (13, 0, 'Čech', 'Eva');"
            "UPDATE Kontakt SET ID_Titul = 501, ID_Oslovenie = 501, Ulica = 'Krátka 3' WHERE ID = 11;"
            "INSERT INTO Telefon (ID, ID_Typ, ID_Subjekt, Subjekt, Cislo, Klapka) VALUES "
            "(1, 2, 11, 3, '0905 111', NULL), (2, 1, 11, 3, '02/555', '12');"
            "INSERT INTO Zameranie (ID_Partner, ID_ZamCis, Popis) VALUES (1, 501, 'hlavné');"
            "INSERT INTO Styky_ciselnik (ID, Nazov, Anotacia) VALUES (501, 'Osobne', 'raz ročne');"
            "INSERT INTO Styky (ID_Kontakt, ID_StykyCis, Popis) VALUES (11, 501, 'obed');");
    }

    // The fields of the user's last print setting of a list type.
    void SetFields(int listType, const std::vector<FieldDef>& fields)
    {
        const long setting =
            Insert(QStringLiteral("INSERT INTO PrintSetting (ID_User, Name, FontSize, FontName, "
                                  "Header, Footer, Type, Setting) VALUES (?, 'T', 100, 'DejaVu "
                                  "Sans', 0, 0, ?, 0)"),
                   {QVariant::fromValue<qlonglong>(m_doc->m_nUserID), listType});
        // The fields are numbered from 1 in the order given, and that order decides which values
        // belong to which sub-list. NewLine and Indent are stored as 0, so anything else a test
        // sees in them was set by the job.
        int order = 1;
        for (const FieldDef& f : fields)
            Exec(QStringLiteral("INSERT INTO FieldSetting (ID_Field, ID_Setting, Type, DisplayName, Lenght, "
                                "\"Order\", NewLine, Indent) VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
                 {QVariant::fromValue<qlonglong>(f.id), QVariant::fromValue<qlonglong>(setting), listType,
                  QString::fromUtf8(f.name), f.length, order++});
        // Removes the last setting of an earlier call, so that a test can set the fields of one
        // list type again and again.
        Exec(QStringLiteral("DELETE FROM LastSetting WHERE Typ = ?"), {listType});
        Exec(QStringLiteral("INSERT INTO LastSetting (ID_Uzivatel, ID_Setting, Typ) VALUES (?, ?, ?)"),
             {QVariant::fromValue<qlonglong>(m_doc->m_nUserID), QVariant::fromValue<qlonglong>(setting),
              listType});
    }

    // The starter rows newoffice gives a new office (its shared print layouts among them).
    void MakeNewOffice()
    {
        QFile starter(QStringLiteral(":/office/starter.sql"));
        // A failed ASSERT only leaves this helper; the test that called it goes on.
        ASSERT_TRUE(starter.open(QIODevice::ReadOnly));
        Session().ExecuteScript(QString::fromUtf8(starter.readAll()));
    }

    // Clients 100 to 100 + n - 1, each with one contact person.
    void AddClients(int n)
    {
        // The sequence runs up to 99 + n, so 150 clients end with 249. It starts with 100 whatever
        // n is, so n has to be at least 1.
        CCommand cmd(Session());
        cmd.Prepare(
            QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                           "INSERT INTO Partner (ID, Nazov) SELECT i, 'Klient č. ' || i FROM k")
                .arg(99 + n),
            CCommand::kNative);
        cmd.Execute();
        CCommand contacts(Session());
        // The condition on the ID spares the clients of DataScript, whose contact persons the
        // tests count on.
        contacts.Prepare(
            QStringLiteral("INSERT INTO Kontakt (ID_Partner, Priezvisko, Meno) SELECT ID, 'Šťastný', "
                           "'Ľubo' FROM Partner WHERE ID >= 100"),
            CCommand::kNative);
        contacts.Execute();
    }

    std::unique_ptr<CRecordPrintJob> StartJob(int listType, const QString& where = QString(),
                                              const QString& order = QString(), bool address = false)
    {
        auto job = std::make_unique<CRecordPrintJob>(*m_doc, listType);
        // The mode has to be set before Start, which sets the worker going.
        job->SetAddressMode(address);
        job->Start(listType, where, order);
        return job;
    }

    // The stream as "table:field=text" entries and "|" for each record end.
    static QStringList Entries(const QByteArray& s)
    {
        // An entry is a length n (four bytes, little endian), then n bytes: the field id, the
        // length of the text and the text in UTF-8. The text therefore begins 12 bytes after the
        // entry's start and the next entry 4 + n bytes after it. A length of 0 is a record's end
        // and has nothing behind it.
        QStringList out;
        qsizetype p = 0;
        while (p + 4 <= s.size()) {
            const qint32 n = qFromLittleEndian<qint32>(s.constData() + p);
            if (n == 0) {
                out << QStringLiteral("|");
                p += 4;
                continue;
            }
            const qint32 id = qFromLittleEndian<qint32>(s.constData() + p + 4);
            const qint32 len = qFromLittleEndian<qint32>(s.constData() + p + 8);
            // The id is split into table and field, so 0x1104 reads as 17:4 and the sub-list field
            // 0x287 as 2:135.
            out << QStringLiteral("%1:%2=%3")
                       .arg((id >> 8) & 0xFF)
                       .arg(id & 0xFF)
                       .arg(QString::fromUtf8(s.constData() + p + 12, len));
            p += 4 + n;
        }
        return out;
    }

    // The text pdftotext reads from a PDF file.
    static QString PdfText(const QString& file)
    {
        RequireLookTest();
        QProcess p;
        // The last "-" sends the text to standard output instead of a file. If the program cannot
        // be started, the result is an empty text.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QTemporaryDir m_tmp;
};
