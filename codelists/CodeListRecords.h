#pragma once
// The rows of the code lists while their dialogs edit them in memory, each
// with its state, so the command that read the list in can write every
// change back by state; a loaded row keeps its values as read (`snapshot`),
// so a changed one writes just what the user changed.
#include "core/RecordFields.h"
#include "core/RecordState.h"

#include <QString>

#include <cstddef>
#include <vector>

// A plain code list (Nazov) or an annotated one (Nazov and Anotacia).
struct CodeListRecord
{
    long nID = 0; // 0 for a row added in the dialog
    int nState = RecordState::Loaded;
    QString strNazov;
    QString strAnotacia{}; // the annotated lists only (at most 1023 characters)
    CRecordSnapshot snapshot{};
};

struct BankaRecord
{
    long nID = 0;
    int nState = RecordState::Loaded;
    QString strNazov; // at most 50
    QString strKod;   // the bank code, at most 10
    CRecordSnapshot snapshot{};
};

struct DphRecord
{
    long nID = 0;
    int nState = RecordState::Loaded;
    QString strNazov;
    double fSadzba = 0; // per cent, kept as stored (20.5 stays 20.5)
    CRecordSnapshot snapshot{};
};

// A kind of communication with its own number series.
struct PostaDruhRecord
{
    long nID = 0;
    int nState = RecordState::Loaded;
    QString strNazov;
    int nTyp = 0;       // 0 sent, 1 received; -1 none (NULL)
    int nAkcia = 0;     // 0 none, 1 mail client, 2 call centre; -1 none (NULL)
    int nCislovana = 0; // 1 numbered, 0 not; -1 none (NULL)
    QString strPrefix;
    long nCislo = 0; // the next number
    QString strPostfix;
    // The next number as it was read: other workstations advance it while the
    // dialog is open, so it is written back only when the user changed it.
    long nCisloLoaded = 0;
    CRecordSnapshot snapshot{};
};

// A binder of documents with its own number series.
struct SanonRecord
{
    long nID = 0;
    int nState = RecordState::Loaded;
    QString strNazov;
    int nCislovat = 0; // 1 numbered, 0 not; -1 none (NULL)
    QString strPrefix;
    long nCislo = 1;
    QString strPostfix;
    long nCisloLoaded = 1; // as for PostaDruhRecord
    CRecordSnapshot snapshot{};
};

// An external editor and its blank document.
struct EditorRecord
{
    long nID = 0;
    int nState = RecordState::Loaded;
    QString strNazov; // at most 50
    QString strPath;  // as stored; empty for an added editor
    QString strExt;   // the file extension without the dot
    // A loaded editor: its blank's file name "E<ID>.<Ext>" in vzory/. An added
    // editor: the full path of its temporary blank.
    QString strSubor;
    CRecordSnapshot snapshot{};
};

// A document template in a binder, made with an editor.
struct VzorRecord
{
    long nID = 0;
    int nState = RecordState::Loaded;
    QString strNazov;
    long nID_Sanon = 0;
    long nID_Editor = 0;
    QString strEditorNazov;
    QString strEditorPath;
    QString strEditorExt;
    // The full path of the template's document: vzory/<ID>.<Ext> for a loaded
    // template, the temporary document for an added one.
    QString strSubor;
    CRecordSnapshot snapshot{};
};

// The index of the record that list row `pos` shows: the pos-th record not
// marked deleted, in list order; records.size() when there is none.
template <class TRecord> size_t LiveRecordIndex(const std::vector<TRecord>& records, int pos)
{
    int seen = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].nState == RecordState::Deleted)
            continue;
        if (++seen == pos + 1)
            return i;
    }
    return records.size();
}
