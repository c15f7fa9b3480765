#pragma once
#include "codelists/DbLookupBox.h"

// The relations of a party to a case file of one agenda (m_nDruh, Spisy.ID_Druh
// 1 to 4); no empty item. Until a kind is set it lists the rows of kind 0.
class CKlientVztahBox : public CDbLookupBox
{
public:
    explicit CKlientVztahBox(QWidget* parent = nullptr) : CDbLookupBox(kDef, QString(), parent) {}

    // Sets the agenda and fills the box again (before binding: the binding fills it).
    void Refill(int nDruh)
    {
        m_nDruh = nDruh;
        Fill();
    }

    int m_nDruh = 0;

protected:
    QList<QVariant> Parameters() const override { return {m_nDruh}; }

private:
    static constexpr DbLookupBoxDef kDef{"SELECT ID, Nazov FROM Klient_vztah WHERE ID_Druh = ?", "Klient_vztah",
                                         false, false, __FILE__, __LINE__};
};
