#pragma once
// The shared accessor records: the column buffers of one select text each,
// bound by ordinal (the k-th column of the text is the k-th binding; the text
// and the binding order change together). See AccessorRecord.h for the
// patterns A, B, C and the column types.
#include "platform/db/AccessorRecord.h"

#include <QString>

// Partner: pattern A.
class CPartnerAccessor : public CAccessorRecord
{
public:
    // "SELECT ID, Nazov, ... FROM Partner", built once and kept.
    static QString GetDefaultCommand();

    long m_ID = 0;
    QString m_Nazov;
    long m_ID_Forma = 0;
    QString m_Nazov1;
    QString m_Interne_cislo;
    QString m_ICO;
    QString m_DIC;
    double m_Datum = 0;
    long m_ID_Autor = 0;
    QString m_Autor;
    short m_Privat = 0;
    QString m_Ulica;
    QString m_Mesto;
    QString m_PSC;
    QString m_Okres;
    QString m_Stat;
    QString m_www;
    QString m_Ine;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Kontakt: pattern A.
class CKontaktAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    long m_ID_Partner = 0;
    QString m_Priezvisko;
    QString m_Meno;
    long m_ID_Titul = 0;
    long m_ID_Oslovenie = 0;
    double m_Datum = 0;
    long m_ID_Autor = 0;
    QString m_Autor;
    QString m_Ulica;
    QString m_Mesto;
    QString m_PSC;
    QString m_Okres;
    QString m_Stat;
    long m_ID_Funkcia = 0;
    QString m_Oddelenie;
    QString m_Popis;
    QString m_www;
    QString m_Ine;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Uzivatel: pattern A. Heslo holds a password hash and is bound whole.
class CUzivatelAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    QString m_Priezvisko;
    QString m_Meno;
    QString m_Heslo;
    short m_Blokuj = 0;
    long m_ID_Skupina = 0;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// ID and name lists (Forma, Funkcia, Oslovenie, Titul, Telefon_typ): pattern A,
// Nazov of 51 bytes.
class CIdNazovAccessor : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Nazov;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CFormaAccessor : public CIdNazovAccessor
{
public:
    static QString GetDefaultCommand();
};

class CFunkciaAccessor : public CIdNazovAccessor
{
public:
    static QString GetDefaultCommand();
};

class COslovenieAccessor : public CIdNazovAccessor
{
public:
    static QString GetDefaultCommand();
};

class CTitulAccessor : public CIdNazovAccessor
{
public:
    static QString GetDefaultCommand();
};

// Editor: values only (pattern A).
class CEditorAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    QString m_Nazov;
    QString m_Path;
    QString m_Ext;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Vzor: pattern A.
class CVzorAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    QString m_Nazov;
    long m_ID_Sanon = 0;
    long m_ID_Editor = 0;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Vzor with its editor: pattern C (read only: a join).
class CVzorEditorAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_VzorID = 0;
    QString m_VzorNazov;
    long m_ID_Sanon = 0;
    long m_ID_Editor = 0;
    QString m_EditorNazov;
    QString m_Path;
    QString m_Ext;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Banka: pattern A.
class CBankaAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    QString m_Nazov;
    QString m_Kod;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// The six attribute code lists: pattern A, ID, Nazov (51), Anotacia (1024).
class CCiselnikAccessor : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Nazov;
    QString m_Anotacia;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CStykyCiselnikAccessor : public CCiselnikAccessor
{
public:
    static QString GetDefaultCommand();
};

class CVztahCiselnikAccessor : public CCiselnikAccessor
{
public:
    static QString GetDefaultCommand();
};

class CZameranieCiselnikAccessor : public CCiselnikAccessor
{
public:
    static QString GetDefaultCommand();
};

class COdbornostCiselnikAccessor : public CCiselnikAccessor
{
public:
    static QString GetDefaultCommand();
};

class CZvlKontaktuCiselnikAccessor : public CCiselnikAccessor
{
public:
    static QString GetDefaultCommand();
};

class CZvlPartneraCiselnikAccessor : public CCiselnikAccessor
{
public:
    static QString GetDefaultCommand();
};

// Skupiny: pattern A; the 25 rights words (16-bit) in their column order.
class CSkupinyAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();
    static constexpr int kRightsCount = 25;
    // Column names of the rights words, in order.
    static const char* const kRightsColumns[kRightsCount];

    long m_ID = 0;
    QString m_Nazov;
    short m_Rights[kRightsCount] = {};

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Any ID and name table read by CSelectAllQuery: pattern C with status,
// Nazov of 101 bytes.
class CSelectAllRecord : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Nazov;

protected:
    void DescribeColumns(CColumnMap& map) override;
};
