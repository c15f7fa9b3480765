#include "core/DataFile.h"

#include "core/SchemaMigration.h"
#include "platform/db/DataFileState.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbPropSet.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString ErrorText(const QString& description, int line)
{
    return FormatC(QStringLiteral("Popis: %s  \r\n\r\nRiadok: (%s / %d)  "),
                   {description, QStringLiteral("TessaroDoc"), line});
}

} // namespace

bool OpenDataFile(CDataSource& dataSource, CSession& session, CDbPropSet& propsRowset, CDbPropSet& propsRead)
{
    // The provider's own text is not shown: a missing file and a file held
    // exclusively elsewhere give this message. A file this user may only read,
    // and a damaged one (also a file that is no data file at all: empty,
    // zeroed, overwritten), are said as such: the program would not be able
    // to save into them, or must not.
    const QString path = QString::fromLatin1(kDataFileName);
    try {
        dataSource.Open(path);
    } catch (const CAppError& e) {
        if (CDataFileState::IsDamaged(CDataFileState::KeyOf(path))) {
            if (CDataFileState::TakeReport(CDataFileState::KeyOf(path)))
                ShowAppMessage(CDataFileState::DamagedText(), mb::OK | mb::ICONERROR);
        } else if (e.Result() == CAppError::kAccessDenied) {
            ShowAppMessage(e.Description(), mb::OK | mb::ICONERROR);
        } else if (!QFileInfo(path).exists()) {
            // Started outside the office folder, or a network folder not
            // mounted: the user needs to know where the program looked.
            ShowAppMessage(ErrorText(QStringLiteral("Problém s otvorením databáze \"Vestoria.db\". V priečinku "
                                                    "\"%1\" súbor s údajmi nie je: program sa spúšťa v "
                                                    "priečinku kancelárie.")
                                         .arg(QDir::toNativeSeparators(QDir::currentPath())),
                                     393),
                           mb::OK | mb::ICONERROR);
        } else {
            ShowAppMessage(ErrorText(QStringLiteral("Problém s otvorením databáze \"Vestoria.db\"."), 393),
                           mb::OK | mb::ICONERROR);
        }
        return false;
    }

    propsRowset = CDbPropSet();
    propsRowset.AddProperty(DBPROP_CANFETCHBACKWARDS, true);
    propsRowset.AddProperty(DBPROP_IRowsetScroll, true);
    propsRowset.AddProperty(DBPROP_IRowsetChange, true);
    propsRowset.AddProperty(DBPROP_UPDATABILITY, 7);

    propsRead = CDbPropSet();
    propsRead.AddProperty(DBPROP_CANFETCHBACKWARDS, true);
    propsRead.AddProperty(DBPROP_IRowsetScroll, true);
    propsRead.AddProperty(DBPROP_IRowsetChange, true);
    propsRead.AddProperty(DBPROP_UPDATABILITY, 7);
    propsRead.AddProperty(DBPROP_IRowsetUpdate, true);
    propsRead.AddProperty(43, true);
    propsRead.AddProperty(72, 10);
    propsRead.AddProperty(DBPROP_LOCKMODE, 2);

    try {
        session.Open(dataSource);
    } catch (const CAppError&) {
        ShowErrorBox(nullptr, QStringLiteral("Problém s vytvorením objektu \"Session\"."), "TessaroDoc", 441);
        return false;
    }
    // An office made by an older program is brought up to date before anything reads it.
    try {
        CSchemaMigration::Migrate(session);
    } catch (const CAppError& e) {
        ShowErrorBox(nullptr, e.Description(), "TessaroDoc", __LINE__);
        session.Close();
        return false;
    }
    return true;
}
