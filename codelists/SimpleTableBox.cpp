/*
 * Fills a combo box from a query of IDs and names and tracks the chosen ID in m_nID. Binding
 * enters through PreSubclassWindow, which fills, empties or leaves the box as its definition says.
 */
#include "codelists/SimpleTableBox.h"

#include "core/TessaroDoc.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

CSimpleTableBox::CSimpleTableBox(const SimpleTableBoxDef& def, QWidget* parent) : CBoundComboBox(parent), m_def(def)
{
    // Qt emits activated only for a choice by the user, so setCurrentIndex in Fill does not
    // overwrite m_nID.
    connect(this, &QComboBox::activated, this, [this] { m_nID = SelectedID(); });
}

CSimpleTableBox::~CSimpleTableBox()
{
    // Called at this level because a virtual call made during the base destructor no longer
    // reaches this class's OnDestroy.
    DestroyWindow();
}

long CSimpleTableBox::SelectedID() const
{
    const int index = currentIndex();
    return index >= 0 ? static_cast<long>(itemData(index).toLongLong()) : 0;
}

void CSimpleTableBox::PreSubclassWindow()
{
    switch (m_def.bind) {
    case SimpleTableBoxDef::Bind::Fills: Fill(); break;
    case SimpleTableBoxDef::Bind::EmptiesOnly: clear(); break;
    case SimpleTableBoxDef::Bind::Nothing: break;
    }
}

void CSimpleTableBox::OnDestroy()
{
    m_nID = SelectedID();
}

void CSimpleTableBox::Fill()
{
    CTessaroDoc* doc = CTessaroDoc::Get();
    if (!HasWindow() || !doc || !doc->m_session.IsOpen())
        return;
    try {
        CCommand cmd(doc->m_session);
        cmd.Prepare(QString::fromUtf8(m_def.sql), CCommand::kReadOnly);
        // The first step runs before clear, so a query that fails at once leaves the previous
        // items in place.
        const bool first = cmd.Step();
        clear();
        addItem(QString(), QVariant::fromValue<qlonglong>(0));
        setCurrentIndex(m_def.emptySelected ? 0 : -1);
        for (bool more = first; more; more = cmd.Step()) {
            QString name = cmd.Value(1).toString();
            while (!name.isEmpty() && name.back() == QLatin1Char(' '))
                name.chop(1);
            const long id = static_cast<long>(cmd.Value(0).toLongLong());
            addItem(name, QVariant::fromValue<qlonglong>(id));
            // When no row has the wanted ID, the starting selection stays: the empty item or none.
            if (id == m_nID)
                setCurrentIndex(count() - 1);
        }
        cmd.Reset();
    } catch (const CAppError&) {
        ShowErrorBox(this, QString::fromUtf8(m_def.description), m_def.file, m_def.line);
    }
}
