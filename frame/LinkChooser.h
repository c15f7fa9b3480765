#pragma once
#include <QString>

class CTessaroDoc;

// The client, contact and case-file chooser of the search dialogs: runs the
// link chooser with up to three pages and turns the choice into a one-line
// description.
class CLinkChooser
{
public:
    enum Kinds
    {
        KindPartner = 1,
        KindKontakt = 2,
        KindSpis = 4
    };

    CLinkChooser(CTessaroDoc& doc, long nKinds) : m_doc(doc), m_nKinds(nKinds) {}

    // 1 client, 2 contact person, 3 case file; 0 when nothing was chosen or
    // the choice cannot be read again (nID 0, strDescription empty).
    int ChooseLink(long& nID, QString& strDescription);

    // The description of one record as ChooseLink gives it ("Klient: ...",
    // "Obcan: ...", "Spis: ..."); false when it cannot be read. strName gets
    // the client's name or the contact's surname (unchanged for a case file).
    // A database error is shown and gives false.
    static bool Describe(CTessaroDoc& doc, int nResult, long nID, QString& strDescription, QString& strName);

    CTessaroDoc& m_doc;
    QString m_strName;
    long m_nKinds = 0;
};
