#include "core/Accessors.h"

namespace {

// A default select text: the columns, FROM and the table, and ORDER BY when
// there is an order.
QString Select(const char* columns, const char* table, const char* order = nullptr)
{
    QString sql = QStringLiteral("SELECT ") + QLatin1String(columns) + QStringLiteral(" FROM ") + QLatin1String(table);
    if (order)
        sql += QStringLiteral(" ORDER BY ") + QLatin1String(order);
    return sql;
}

} // namespace

QString CPartnerAccessor::GetDefaultCommand()
{
    static const QString text = Select("ID, Nazov, ID_Forma, Nazov1, Interne_cislo, ICO, DIC, Datum, ID_Autor, "
                                       "Autor, Privat, Ulica, Mesto, PSC, Okres, Stat, www, Ine",
                                       "Partner");
    return text;
}

void CPartnerAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::A);
    map.Column(m_ID);
    map.Column(m_Nazov, 51);
    map.Column(m_ID_Forma);
    map.Column(m_Nazov1, 51);
    map.Column(m_Interne_cislo, 51);
    map.Column(m_ICO, 51);
    map.Column(m_DIC, 51);
    map.Column(m_Datum, DbType::Date);
    map.Column(m_ID_Autor);
    map.Column(m_Autor, 51);
    map.Column(m_Privat, DbType::Bool);
    map.Column(m_Ulica, 51);
    map.Column(m_Mesto, 51);
    map.Column(m_PSC, 51);
    map.Column(m_Okres, 51);
    map.Column(m_Stat, 51);
    map.Column(m_www, 251);
    map.Column(m_Ine, 1024);
}

QString CKontaktAccessor::GetDefaultCommand()
{
    static const QString text = Select("ID, ID_Partner, Priezvisko, Meno, ID_Titul, ID_Oslovenie, Datum, ID_Autor, "
                                       "Autor, Ulica, Mesto, PSC, Okres, Stat, ID_Funkcia, Oddelenie, Popis, www, Ine",
                                       "Kontakt");
    return text;
}

void CKontaktAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::A);
    map.Column(m_ID);
    map.Column(m_ID_Partner);
    map.Column(m_Priezvisko, 51);
    map.Column(m_Meno, 51);
    map.Column(m_ID_Titul);
    map.Column(m_ID_Oslovenie);
    map.Column(m_Datum, DbType::Date);
    map.Column(m_ID_Autor);
    map.Column(m_Autor, 51);
    map.Column(m_Ulica, 51);
    map.Column(m_Mesto, 51);
    map.Column(m_PSC, 51);
    map.Column(m_Okres, 51);
    map.Column(m_Stat, 51);
    map.Column(m_ID_Funkcia);
    map.Column(m_Oddelenie, 51);
    map.Column(m_Popis, 1024);
    map.Column(m_www, 251);
    map.Column(m_Ine, 1024);
}

QString CUzivatelAccessor::GetDefaultCommand()
{
    static const QString text = Select("ID, Priezvisko, Meno, Heslo, Blokuj, ID_Skupina", "Uzivatel", "Priezvisko, Meno");
    return text;
}

void CUzivatelAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::A);
    map.Column(m_ID);
    map.Column(m_Priezvisko, 51);
    map.Column(m_Meno, 51);
    map.Column(m_Heslo, 0);  // a password hash: never cut
    map.Column(m_Blokuj, DbType::Bool);
    map.Column(m_ID_Skupina);
}

void CIdNazovAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::A);
    map.Column(m_ID);
    map.Column(m_Nazov, 51);
}

QString CFormaAccessor::GetDefaultCommand()
{
    static const QString text = Select("ID, Nazov", "Forma", "Nazov");
    return text;
}

QString CFunkciaAccessor::GetDefaultCommand()
{
    static const QString text = Select("ID, Nazov", "Funkcia", "Nazov");
    return text;
}

QString COslovenieAccessor::GetDefaultCommand()
{
    static const QString text = Select("ID, Nazov", "Oslovenie", "Nazov");
    return text;
}

QString CTitulAccessor::GetDefaultCommand()
{
    static const QString text = Select("ID, Nazov", "Titul", "Nazov");
    return text;
}

QString CEditorAccessor::GetDefaultCommand()
{
    static const QString text = Select("ID, Nazov, Path, Ext", "Editor", "Nazov");
    return text;
}

void CEditorAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::A);
    map.Column(m_ID);
    map.Column(m_Nazov, 51);
    map.Column(m_Path, 251);
    map.Column(m_Ext, 11);
}

QString CVzorAccessor::GetDefaultCommand()
{
    static const QString text = Select("ID, Nazov, ID_Sanon, ID_Editor", "Vzor");
    return text;
}

void CVzorAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::A);
    map.Column(m_ID);
    map.Column(m_Nazov, 51);
    map.Column(m_ID_Sanon);
    map.Column(m_ID_Editor);
}

QString CVzorEditorAccessor::GetDefaultCommand()
{
    static const QString text =
        Select("Vzor.ID, Vzor.Nazov, Vzor.ID_Sanon, Vzor.ID_Editor, Editor.Nazov, Editor.Path, Editor.Ext",
               "Vzor, Editor WHERE Vzor.ID_Editor = Editor.ID", "Vzor.Nazov");
    return text;
}

void CVzorEditorAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C);
    map.Column(m_VzorID);
    map.Column(m_VzorNazov, 51);
    map.Column(m_ID_Sanon);
    map.Column(m_ID_Editor);
    map.Column(m_EditorNazov, 51);
    map.Column(m_Path, 251);
    map.Column(m_Ext, 11);
}

QString CBankaAccessor::GetDefaultCommand()
{
    static const QString text = Select("ID, Nazov, Kod", "Banka", "Nazov");
    return text;
}

void CBankaAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::A);
    map.Column(m_ID);
    map.Column(m_Nazov, 51);
    map.Column(m_Kod, 11);
}

void CCiselnikAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::A);
    map.Column(m_ID);
    map.Column(m_Nazov, 51);
    map.Column(m_Anotacia, 1024);
}

QString CStykyCiselnikAccessor::GetDefaultCommand()
{
    static const QString text = Select("ID, Nazov, Anotacia", "Styky_ciselnik", "Nazov");
    return text;
}

QString CVztahCiselnikAccessor::GetDefaultCommand()
{
    static const QString text = Select("ID, Nazov, Anotacia", "Vztah_ciselnik", "Nazov");
    return text;
}

QString CZameranieCiselnikAccessor::GetDefaultCommand()
{
    static const QString text = Select("ID, Nazov, Anotacia", "Zameranie_ciselnik", "Nazov");
    return text;
}

QString COdbornostCiselnikAccessor::GetDefaultCommand()
{
    static const QString text = Select("ID, Nazov, Anotacia", "Odbornost_ciselnik", "Nazov");
    return text;
}

QString CZvlKontaktuCiselnikAccessor::GetDefaultCommand()
{
    static const QString text = Select("ID, Nazov, Anotacia", "Zvlastnosti_kontaktu_ciselnik", "Nazov");
    return text;
}

QString CZvlPartneraCiselnikAccessor::GetDefaultCommand()
{
    static const QString text = Select("ID, Nazov, Anotacia", "Zvlastnosti_partnera_ciselnik", "Nazov");
    return text;
}

const char* const CSkupinyAccessor::kRightsColumns[kRightsCount] = {
    "Partner",  "PBanka",    "PZameranie", "PVztah",   "PZvlastnosti", "PIne",        "Kontakt",
    "KStyky",   "KOdbornosti", "KZvlastnosti", "KIne", "Projekt",      "ProjPolozka", "ProjIne",
    "Dokument", "Diar",      "Ciselnik",   "Vydavky",  "Faktury",      "PDokument",   "PPlanovanie",
    "PVydavky", "KDokumenty", "KPlanovanie", "KVydavky",
};

QString CSkupinyAccessor::GetDefaultCommand()
{
    static const QString text = [] {
        QString columns = QStringLiteral("ID, Nazov");
        for (const char* c : kRightsColumns)
            columns += QStringLiteral(", ") + QLatin1String(c);
        return Select(columns.toLatin1().constData(), "Skupiny", "Nazov");
    }();
    return text;
}

void CSkupinyAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::A);
    map.Column(m_ID);
    map.Column(m_Nazov, 51);
    for (short& right : m_Rights)
        map.Column(right);
}

void CSelectAllRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_Nazov, 101);
}
