#pragma once
#include "codelists/IdComboBox.h"

#include <QHash>

class CPrintSettingTable;
class CTessaroDoc;
class CPrintMediaTable;

// The named print settings: its owner sets the table object's filter (the
// user's own and the shared settings of one list) before binding the box.
class CPrintSettingBox : public CIdComboBox
{
    Q_OBJECT
public:
    explicit CPrintSettingBox(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CPrintSettingBox() override;

    // Reloads the box by name; 0, or the failing open's code with the box empty.
    long Fill() override;
    CPrintSettingTable& Table();
    // The user's own and the shared settings of one list type, a shared one
    // only where no copy of the user's stands for it.
    static QString OwnerFilter(long userId, long listType);

private:
    CTessaroDoc& m_doc;
};

// The label sheets and envelopes, with each medium's Type by its ID.
class CPrintMediaBox : public CIdComboBox
{
    Q_OBJECT
public:
    explicit CPrintMediaBox(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CPrintMediaBox() override;

    // Reloads the box and the map by name; 0, or the failing open's code with
    // the box and the map empty.
    long Fill() override;
    CPrintMediaTable& Table();
    // The Type of the selected medium; 0 when its ID is not listed.
    long GetSelectedType() const;
    // The user's own and the shared media, of every list type.
    static QString OwnerFilter(long userId);

    QHash<long, long> m_mapTypes;

private:
    CTessaroDoc& m_doc;
};
